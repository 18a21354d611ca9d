#include "platform/render/SdlPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/io/InstallPaths.h"
#include "platform/log/Log.h"
#include "platform/render/PolygonMesh.h"
#include "platform/render/SpriteRaster.h"

namespace octo {
namespace {

constexpr const char* kRegularFont = "DejaVuSans.ttf";
constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
constexpr long kTextKeepFrames = 300;

SDL_Color ToColor(Rgba c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Maps box coordinates (u, v; v up) of a command's parallelogram to screen.
struct BoxMap {
    Vec2 origin, ax, ay;
    Vec2 operator()(float u, float v) const { return origin + ax * u + ay * v; }
};

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SpriteLibrary& sprites)
    : _renderer(renderer), _sprites(&sprites) {
    // The software renderer samples a triangle's texture half a pixel off the
    // pixel centres the accelerated ones use; polygon art is moved to match.
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
        std::string(info.name) == "software")
        _meshShift = 0.5f;
}

SdlPainter::~SdlPainter() {
    if (_edgeRamp) SDL_DestroyTexture(_edgeRamp);
    for (auto& [key, t] : _spriteTextures)
        SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : _texts)
        SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : _fonts)
        if (f) TTF_CloseFont(f);
}

const SdlPainter::SpriteTexture* SdlPainter::SpriteFor(const std::string& name, float widthPx,
                                                       float heightPx) {
    const SpriteShape* shape = _sprites->Find(name);
    if (!shape) {
        if (!_warned[name]) LogPrintf(LogLevel::Warning, "render: no sprite named \"%s\"\n", name.c_str());
        _warned[name] = true;
        return nullptr;
    }
    int innerW = shape->uniformX ? 4 : SpriteLibrary::TexelBucket(widthPx);
    int innerH = SpriteLibrary::TexelBucket(heightPx);
    const int fx = shape->softX && !shape->uniformX ? kSpriteFringe : 0;
    const int fy = shape->softY ? kSpriteFringe : 0;
    std::string key = name + '|' + std::to_string(innerW) + 'x' + std::to_string(innerH);
    if (auto it = _spriteTextures.find(key); it != _spriteTextures.end()) return &it->second;

    float aspect = shape->uniformX ? 1.0f : static_cast<float>(innerW) / innerH;
    SpriteImage img = RasteriseShape(*shape, innerW + 2 * fx, innerH + 2 * fy, aspect);
    SDL_Texture* tex =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    SpriteTexture entry;
    if (tex) {
        SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        entry.texture = tex;
        entry.padX = static_cast<float>(fx) / innerW;
        entry.padY = static_cast<float>(fy) / innerH;
    }
    return &(_spriteTextures[key] = entry);
}

TTF_Font* SdlPainter::FontFor(int pixels, bool bold) {
    auto key = std::make_pair(pixels, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const std::string file =
        FindFontFile(FindAssetsDirectory(OCTOLINE_SOURCE_ASSETS), bold ? kBoldFont : kRegularFont);
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font && !_warned["font"]) {
        LogPrintf(LogLevel::Warning, "render: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
        _warned["font"] = true;
    }
    return _fonts[key] = font;
}

const SdlPainter::TextTexture* SdlPainter::TextFor(const std::string& text, int pixels, bool bold) {
    std::string key = std::to_string(pixels) + (bold ? "b|" : "r|") + text;
    if (auto it = _texts.find(key); it != _texts.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(pixels, bold);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextTexture entry;
    entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastUsed = _frame;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return &(_texts[key] = entry);
}

void SdlPainter::Draw(const DrawList& list) {
    SDL_Color clear = ToColor(list.clearColor);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(_renderer);
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind == DrawCommand::Kind::Sprite)
            DrawSprite(cmd);
        else
            DrawText(cmd);
    }
}

void SdlPainter::DrawSprite(const DrawCommand& cmd) {
    if (!cmd.name || cmd.color.a <= 0) return;
    if (cmd.fill != FillMethod::None && cmd.fillAmount <= 0) return;
    if (const SpriteShape* shape = _sprites->Find(*cmd.name); shape && !shape->polygons.empty()) {
        DrawPolygons(cmd, *shape);
        return;
    }
    const Vec2* c = cmd.corners;
    float w = Distance(c[0], c[1]), h = Distance(c[0], c[3]);
    if (w < 0.25f && h < 0.25f) return;
    const SpriteTexture* tex = SpriteFor(*cmd.name, w, h);
    if (!tex || !tex->texture) return;

    BoxMap box{c[0], c[1] - c[0], c[3] - c[0]};
    const float ex = tex->padX, ey = tex->padY;
    const SDL_Color color = ToColor(cmd.color);
    // Texture coordinates of a box point: the texture spans the fringe too.
    auto vertex = [&](float u, float v) {
        Vec2 p = box(u, v);
        SDL_Vertex out;
        out.position = {p.x, p.y};
        out.color = color;
        // Clamped: SDL refuses the whole call when rounding pushes one past 1.
        out.tex_coord = {std::clamp((u + ex) / (1 + 2 * ex), 0.0f, 1.0f),
                         std::clamp(1 - (v + ey) / (1 + 2 * ey), 0.0f, 1.0f)};
        return out;
    };

    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    const float u0 = -ex, u1 = 1 + ex, v0 = -ey, v1 = 1 + ey;
    const float amount = cmd.fill == FillMethod::None ? 1.0f : std::clamp(cmd.fillAmount, 0.0f, 1.0f);
    if (cmd.fill == FillMethod::Radial360 && amount < 1) {
        // A fan around the centre, clockwise from the top, its rim on the texture's edge.
        verts.push_back(vertex(0.5f, 0.5f));
        const float hx = 0.5f + ex, hy = 0.5f + ey;
        const float end = amount * 2 * kPi;
        std::vector<float> angles{0};
        const float cornerA = std::atan2(hx, hy);
        for (float a : {cornerA, kPi - cornerA, kPi + cornerA, 2 * kPi - cornerA})
            if (a < end) angles.push_back(a);
        angles.push_back(end);
        for (float a : angles) {
            float dx = std::sin(a), dy = std::cos(a);
            float t = std::min(std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e9f,
                               std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e9f);
            verts.push_back(vertex(0.5f + dx * t, 0.5f + dy * t));
        }
        for (size_t i = 1; i + 1 < verts.size(); ++i)
            indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    } else {
        float right = cmd.fill == FillMethod::Horizontal ? u0 + (u1 - u0) * amount : u1;
        verts = {vertex(u0, v0), vertex(right, v0), vertex(right, v1), vertex(u0, v1)};
        const Vec2 axis = c[1] - c[0];
        const bool upright = axis.x > 0 && std::abs(axis.y) <= 1e-3f * axis.x;
        if (upright) {
            indices = {0, 1, 2, 0, 2, 3};
        } else {
            // SDL's software renderer takes any two-triangle quad with straight
            // edges for an unrotated blit, so a quarter turn would come out
            // unturned: four triangles around the centre keep it a real mesh.
            verts.push_back(vertex((u0 + right) / 2, (v0 + v1) / 2));
            indices = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        }
    }
    SDL_RenderGeometry(_renderer, tex->texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Texture* SdlPainter::EdgeRamp() {
    if (_edgeRamp) return _edgeRamp;
    // Coverage by distance from an edge across the whole rim, sampled per
    // pixel (nearest, so both renderers read the same texel).
    constexpr int kTexels = 256;
    std::vector<Uint8> rgba(kTexels * 4, 255);
    for (int i = 0; i < kTexels; ++i) {
        const float edge = ((i + 0.5f) / kTexels * 2 - 1) * kRimHalfWidth;
        rgba[static_cast<size_t>(i) * 4 + 3] = static_cast<Uint8>(EdgeCoverage(edge) * 255.0f + 0.5f);
    }
    _edgeRamp = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexels, 1);
    if (!_edgeRamp) return nullptr;
    SDL_UpdateTexture(_edgeRamp, nullptr, rgba.data(), kTexels * 4);
    SDL_SetTextureBlendMode(_edgeRamp, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_edgeRamp, SDL_ScaleModeNearest);
    return _edgeRamp;
}

void SdlPainter::DrawPolygons(const DrawCommand& cmd, const SpriteShape& shape) {
    SDL_Texture* ramp = EdgeRamp();
    if (!ramp) return;
    const Vec2* c = cmd.corners;
    _mesh.vertices.clear();
    _mesh.indices.clear();
    for (const SoftPolygon& polygon : shape.polygons)
        AppendSoftPolygon(polygon, c[0], (c[1] - c[0]) / shape.designSize.x,
                          (c[3] - c[0]) / shape.designSize.y, _mesh);
    if (_mesh.indices.empty()) return;
    const SDL_Color color = ToColor(cmd.color);
    _vertices.clear();
    for (const MeshVertex& v : _mesh.vertices) {
        const float u = std::clamp((v.edge / kRimHalfWidth + 1) * 0.5f, 0.0f, 1.0f);
        _vertices.push_back({{v.position.x + _meshShift, v.position.y + _meshShift}, color, {u, 0.5f}});
    }
    SDL_RenderGeometry(_renderer, ramp, _vertices.data(), static_cast<int>(_vertices.size()),
                       _mesh.indices.data(), static_cast<int>(_mesh.indices.size()));
}

void SdlPainter::DrawText(const DrawCommand& cmd) {
    if (!cmd.name || cmd.name->empty() || cmd.color.a <= 0) return;
    int pixels = std::clamp(static_cast<int>(std::lround(cmd.fontPixels)), 4, 400);
    const TextTexture* tex = TextFor(*cmd.name, pixels, cmd.bold);
    if (!tex) return;
    const Vec2* c = cmd.corners;
    float boxW = Distance(c[0], c[1]), boxH = Distance(c[0], c[3]);
    if (boxW <= 0 || boxH <= 0) return;
    Vec2 ax = (c[1] - c[0]) / boxW, ay = (c[3] - c[0]) / boxH; // unit axes, ay points up the box
    float tw = tex->width * cmd.textScale, th = tex->height * cmd.textScale;
    float x0 = cmd.align == TextAlign::Left    ? 0
               : cmd.align == TextAlign::Right ? boxW - tw
                                               : (boxW - tw) * 0.5f;
    float y0 = (boxH - th) * 0.5f;
    const SDL_Color color = ToColor(cmd.color);
    auto vertex = [&](float x, float y, float s, float t) {
        Vec2 p = c[0] + ax * x + ay * y;
        return SDL_Vertex{{p.x, p.y}, color, {s, t}};
    };
    SDL_Vertex verts[4] = {vertex(x0, y0, 0, 1), vertex(x0 + tw, y0, 1, 1), vertex(x0 + tw, y0 + th, 1, 0),
                           vertex(x0, y0 + th, 0, 0)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, tex->texture, verts, 4, indices, 6);
}

void SdlPainter::EndFrame() {
    ++_frame;
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastUsed > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace octo
