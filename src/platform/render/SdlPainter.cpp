/*
 * Turns a DrawList into SDL render calls, in command order so that later commands cover earlier
 * ones. A sprite becomes either a polygon mesh shaded by a ramp texture or a quad over a cached
 * raster image; text becomes a quad over a cached image of the string. The triangles go to Emit,
 * which drops art off the screen and then draws the rest or gathers it, while DrawSolidInside
 * calls SDL itself and so flushes the gathered art first. Draw flushes before it returns, and
 * EndFrame advances the count by which cached text ages.
 */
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
// Counted in EndFrame calls: a string last drawn at frame 10 is dropped when the count reaches
// 311.
constexpr long kTextKeepFrames = 300;

// The largest rectangle of opaque white texels around the image's centre,
// grown from the centre row; large images only.
void FindSolidInside(const SpriteImage& img, int& x0, int& y0, int& x1, int& y1) {
    x0 = y0 = x1 = y1 = 0;
    if (img.width < 32 || img.height < 32) return;
    auto solid = [&](int x, int y) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
    };
    const int cx = img.width / 2, cy = img.height / 2;
    // Leaves the rectangle empty, which DrawSolidInside takes as nothing to split.
    if (!solid(cx, cy)) return;
    int a = cx, b = cx + 1;
    while (a > 0 && solid(a - 1, cy))
        --a;
    while (b < img.width && solid(b, cy))
        ++b;
    // The centre row has fixed the columns [a, b) and they are not narrowed again, so growth up or
    // down stops at the first row with one texel in that span that is not opaque white. A disc
    // thus yields a wide, shallow strip.
    auto rowSolid = [&](int y) {
        for (int x = a; x < b; ++x)
            if (!solid(x, y)) return false;
        return true;
    };
    int top = cy, bottom = cy + 1;
    while (top > 0 && rowSolid(top - 1))
        --top;
    while (bottom < img.height && rowSolid(bottom))
        ++bottom;
    x0 = a, x1 = b, y0 = top, y1 = bottom;
}

SDL_Color ToColor(Rgba c) {
    // Clamped before the cast, since a float beyond Uint8's range has no defined conversion.
    // Adding a half rounds to nearest: 0.5 gives 128.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Maps box coordinates (u, v; v up) of a command's parallelogram to screen.
struct BoxMap {
    // The axes are whole box edges, not unit vectors: (0, 0) is the origin corner and (1, 1) the
    // opposite one. Values outside 0..1 are valid and reach the fringe.
    Vec2 origin, ax, ay;
    Vec2 operator()(float u, float v) const { return origin + ax * u + ay * v; }
};

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SpriteLibrary& sprites)
    : _renderer(renderer), _sprites(&sprites) {
    // The software renderer samples a triangle's texture half a pixel off the
    // pixel centres the accelerated ones use; polygon art is moved to match.
    SDL_RendererInfo info;
    const bool software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                          std::string(info.name) == "software";
    if (software) _meshShift = 0.5f;
    // A live renderer whose info cannot be read counts as not software and gathers; a null one
    // does not.
    _gather = renderer && !software;
}

SdlPainter::~SdlPainter() {
    // The textures belong to the renderer, so it must still exist when the painter is destroyed.
    if (_edgeRamp) SDL_DestroyTexture(_edgeRamp);
    for (auto& [key, t] : _spriteTextures)
        SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : _texts)
        SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : _fonts)
        if (f) TTF_CloseFont(f);
}

const SdlPainter::SpriteTexture* SdlPainter::SpriteFor(const std::string& name, const SpriteShape* shape,
                                                       float widthPx, float heightPx) {
    if (!shape) {
        // The lookup repeats for every draw of the name, so the warning is given once per name.
        if (!_warned[name]) LogPrintf(LogLevel::Warning, "render: no sprite named \"%s\"\n", name.c_str());
        _warned[name] = true;
        return nullptr;
    }
    // Art that is uniform along x needs only 4 columns whatever its length, so long and short bars
    // of one thickness share an image. Otherwise each side goes up to a size step: 100 x 50 pixels
    // gives 128 x 64 texels.
    int innerW = shape->uniformX ? 4 : SpriteLibrary::TexelBucket(widthPx);
    int innerH = SpriteLibrary::TexelBucket(heightPx);
    const int fx = shape->softX && !shape->uniformX ? kSpriteFringe : 0;
    const int fy = shape->softY ? kSpriteFringe : 0;
    // The fringe follows from the shape and needs no place in the key. Shapes are told apart by
    // address, not by content.
    const SpriteKey key{shape, innerW, innerH};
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
        // Kept as a fraction of the box without its fringe, because DrawSprite widens the quad by
        // the same fraction at whatever size it draws.
        entry.padX = static_cast<float>(fx) / innerW;
        entry.padY = static_cast<float>(fy) / innerH;
        entry.width = img.width;
        entry.height = img.height;
        FindSolidInside(img, entry.solidX0, entry.solidY0, entry.solidX1, entry.solidY1);
    }
    // Stored even when the texture could not be created, so the raster work is not repeated for
    // each draw; callers must check the texture as well as the pointer.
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
    // A failed open is stored as null too, so the file is not tried again for that size and
    // weight.
    return _fonts[key] = font;
}

const SdlPainter::TextTexture* SdlPainter::TextFor(const std::string& text, int pixels, bool bold) {
    // Size and weight come before the text, as in "24b|Score", so no text can be mistaken for
    // another key's prefix.
    std::string key = std::to_string(pixels) + (bold ? "b|" : "r|") + text;
    if (auto it = _texts.find(key); it != _texts.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(pixels, bold);
    if (!font) return nullptr;
    // Rendered in white: the vertex colour multiplies it later, so one image serves a string in
    // every colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextTexture entry;
    entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastUsed = _frame;
    SDL_FreeSurface(surface);
    // The surface is already freed on this path. Nothing is cached, so the next draw tries again.
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    // The pointer holds until EndFrame evicts the entry; adding other strings does not move it.
    return &(_texts[key] = entry);
}

void SdlPainter::Draw(const DrawList& list) {
    Draw(list, 0, list.commands.size(), true);
}

void SdlPainter::Draw(const DrawList& list, size_t begin, size_t end, bool clear) {
    if (clear) {
        SDL_Color color = ToColor(list.clearColor);
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, 255);
        SDL_RenderClear(_renderer);
    }
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(_renderer, &w, &h);
    // Without a logical size SDL reports 0 x 0, and drawing units are then output pixels.
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(_renderer, &w, &h);
    _screen = {static_cast<float>(w), static_cast<float>(h)};
    if (_gather) _batches.Begin(_screen.x, _screen.y);
    // An end past the list is cut back, and a begin at or past it draws nothing.
    end = std::min(end, list.commands.size());
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& cmd = list.commands[i];
        if (cmd.kind == DrawCommand::Kind::Sprite)
            DrawSprite(cmd);
        else
            DrawText(cmd);
    }
    FlushBatches();
}

void SdlPainter::FlushBatches() {
    _batches.Flush([this](SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount) {
        SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices, indexCount);
    });
}

bool SdlPainter::DrawSolidInside(const SpriteTexture& tex, const SDL_Vertex* quad) {
    if (!_gather || tex.solidX1 <= tex.solidX0 || tex.solidY1 <= tex.solidY0) return false;
    // Clip rectangles are in whole pixels only where drawing units are pixels.
    int lw = 0, lh = 0, ow = 0, oh = 0;
    float sx = 1, sy = 1;
    SDL_RenderGetLogicalSize(_renderer, &lw, &lh);
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    SDL_RenderGetScale(_renderer, &sx, &sy);
    // A logical size is acceptable only when it equals the output size; otherwise a clip edge
    // could fall inside a pixel.
    if ((lw != 0 || lh != 0) && (lw != ow || lh != oh)) return false;
    if (sx != 1 || sy != 1) return false;
    // quad: bottom-left, bottom-right, top-right, top-left, upright. The
    // texture coordinate runs linearly across it: a pixel is inside when both
    // texels its filter reads lie a texel or more within the solid ones.
    const SDL_Vertex &bl = quad[0], &br = quad[1], &tl = quad[3];
    const float ds = br.tex_coord.x - bl.tex_coord.x, dx = br.position.x - bl.position.x;
    const float dt = bl.tex_coord.y - tl.tex_coord.y, dy = bl.position.y - tl.position.y;
    // Rules out mirrored and zero-sized quads before the divisions below. Written as a negation so
    // that NaN fails as well.
    if (!(ds > 0 && dx > 0 && dt > 0 && dy > 0)) return false;
    // Screen position of a texel's centre. With a 256-texel image drawn 512 pixels wide from x =
    // 100, texel 10 lies at 100 + 10.5 / 256 * 512 = 121.
    auto xAt = [&](float texel) {
        return bl.position.x + ((texel + 0.5f) / tex.width - bl.tex_coord.x) / ds * dx;
    };
    auto yAt = [&](float texel) {
        return tl.position.y + ((texel + 0.5f) / tex.height - tl.tex_coord.y) / dt * dy;
    };
    // Pixel centres lie at n + 0.5, hence the half taken off. The start rounds up and the end
    // down, so only pixels whose centres are within the range count; the + 1 makes the end
    // exclusive. A start at 20.3 gives pixel 20, whose centre is 20.5.
    const int x0 = static_cast<int>(std::ceil(xAt(tex.solidX0 + 1.0f) - 0.5f));
    const int x1 = static_cast<int>(std::floor(xAt(tex.solidX1 - 2.0f) - 0.5f)) + 1;
    const int y0 = static_cast<int>(std::ceil(yAt(tex.solidY0 + 1.0f) - 0.5f));
    const int y1 = static_cast<int>(std::floor(yAt(tex.solidY1 - 2.0f) - 0.5f)) + 1;
    // The split costs a flush and five calls, so a smaller inside is left to the ordinary quad.
    if (x1 - x0 < 32 || y1 - y0 < 32) return false;
    // Every pixel the quad may touch, split into the inside and four bands around it.
    const int bx0 = static_cast<int>(std::floor(std::min(bl.position.x, tl.position.x))) - 2;
    const int bx1 = static_cast<int>(std::ceil(std::max(br.position.x, quad[2].position.x))) + 2;
    const int by0 = static_cast<int>(std::floor(std::min(tl.position.y, quad[2].position.y))) - 2;
    const int by1 = static_cast<int>(std::ceil(std::max(bl.position.y, br.position.y))) + 2;
    // All four bands must have a positive width and height.
    if (x0 <= bx0 || x1 >= bx1 || y0 <= by0 || y1 >= by1) return false;
    FlushBatches(); // what came before is drawn first
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // The top and bottom bands take the corners and the side bands only the rows between. An
    // overlap would blend translucent pixels twice.
    const SDL_Rect bands[4] = {{bx0, by0, bx1 - bx0, y0 - by0},
                               {bx0, y1, bx1 - bx0, by1 - y1},
                               {bx0, y0, x0 - bx0, y1 - y0},
                               {x1, y0, bx1 - x1, y1 - y0}};
    for (const SDL_Rect& band : bands) {
        SDL_RenderSetClipRect(_renderer, &band);
        SDL_RenderGeometry(_renderer, tex.texture, quad, 4, kQuad, 6);
    }
    // The same triangles: every pixel is drawn once, by one of the two.
    const SDL_Rect inside{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(_renderer, &inside);
    // White texels times the vertex colour are just that colour, so no texture is needed. SDL then
    // blends by the renderer's own draw blend mode, which must be SDL_BLENDMODE_BLEND for a
    // translucent inside to match the bands.
    SDL_RenderGeometry(_renderer, nullptr, quad, 4, kQuad, 6);
    // Otherwise all later drawing would stay clipped to the inside.
    SDL_RenderSetClipRect(_renderer, nullptr);
    return true;
}

void SdlPainter::Emit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) {
    // Art wholly beyond the screen's edges (the map runs on past them) costs
    // a call and its vertices and shows nothing.
    bool left = true, right = true, above = true, below = true;
    // Dropped only when every vertex is beyond the same edge, so art spanning the screen with all
    // its corners outside is kept. An empty vertex list leaves all four flags true and is dropped
    // too.
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_FPoint p = vertices[i].position;
        left = left && p.x < -1;
        right = right && p.x > _screen.x + 1;
        above = above && p.y < -1;
        below = below && p.y > _screen.y + 1;
    }
    if (left || right || above || below) return;
    if (_gather)
        _batches.Add(texture, vertices, vertexCount, indices, indexCount);
    else
        SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices, indexCount);
}

void SdlPainter::DrawSprite(const DrawCommand& cmd) {
    if (!cmd.name || cmd.color.a <= 0) return;
    if (cmd.fill != FillMethod::None && cmd.fillAmount <= 0) return;
    const SpriteShape* shape = _sprites->Find(*cmd.name);
    if (shape && !shape->polygons.empty()) {
        DrawPolygons(cmd, *shape);
        return;
    }
    const Vec2* c = cmd.corners;
    float w = Distance(c[0], c[1]), h = Distance(c[0], c[3]);
    // Both sides must be tiny: a long, hair-thin sprite is still drawn.
    if (w < 0.25f && h < 0.25f) return;
    const SpriteTexture* tex = SpriteFor(*cmd.name, shape, w, h);
    if (!tex || !tex->texture) return;

    BoxMap box{c[0], c[1] - c[0], c[3] - c[0]};
    // With a fringe of 0.125, u = -0.125 maps to 0, u = 0 to 0.125 / 1.25 = 0.1 and u = 1.125 to
    // 1. The v coordinate is flipped, since texture row 0 is the top.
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

    std::vector<SDL_Vertex>& verts = _quad;
    std::vector<int>& indices = _quadIndices;
    verts.clear();
    indices.clear();
    const float u0 = -ex, u1 = 1 + ex, v0 = -ey, v1 = 1 + ey;
    const float amount = cmd.fill == FillMethod::None ? 1.0f : std::clamp(cmd.fillAmount, 0.0f, 1.0f);
    if (cmd.fill == FillMethod::Radial360 && amount < 1) {
        // A fan around the centre, clockwise from the top, its rim on the texture's edge.
        verts.push_back(vertex(0.5f, 0.5f));
        const float hx = 0.5f + ex, hy = 0.5f + ey;
        const float end = amount * 2 * kPi;
        std::vector<float> angles{0};
        const float cornerA = std::atan2(hx, hy);
        // Corners passed by the sweep get a rim point of their own, or the fan would cut across
        // them. With equal fringes an amount of 0.5 gives angles 0, 45, 135 and 180 degrees, hence
        // three triangles.
        for (float a : {cornerA, kPi - cornerA, kPi + cornerA, 2 * kPi - cornerA})
            if (a < end) angles.push_back(a);
        angles.push_back(end);
        for (float a : angles) {
            float dx = std::sin(a), dy = std::cos(a);
            // Distance along the ray to the nearer pair of sides. A ray parallel to a pair never
            // meets it, so 1e9 stands in and the other pair decides.
            float t = std::min(std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e9f,
                               std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e9f);
            verts.push_back(vertex(0.5f + dx * t, 0.5f + dy * t));
        }
        for (size_t i = 1; i + 1 < verts.size(); ++i)
            indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    } else {
        // The quad and its texture coordinates are cut at the same place, so the image is cropped,
        // not squeezed.
        float right = cmd.fill == FillMethod::Horizontal ? u0 + (u1 - u0) * amount : u1;
        verts = {vertex(u0, v0), vertex(right, v0), vertex(right, v1), vertex(u0, v1)};
        const Vec2 axis = c[1] - c[0];
        const bool upright = axis.x > 0 && std::abs(axis.y) <= 1e-3f * axis.x;
        if (upright) {
            // Partial fills skip the split even at full amount.
            if (cmd.fill == FillMethod::None && DrawSolidInside(*tex, verts.data())) return;
            indices = {0, 1, 2, 0, 2, 3};
        } else {
            // SDL's software renderer takes any two-triangle quad with straight
            // edges for an unrotated blit, so a quarter turn would come out
            // unturned: four triangles around the centre keep it a real mesh.
            verts.push_back(vertex((u0 + right) / 2, (v0 + v1) / 2));
            indices = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        }
    }
    Emit(tex->texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
         static_cast<int>(indices.size()));
}

SDL_Texture* SdlPainter::EdgeRamp() {
    if (_edgeRamp) return _edgeRamp;
    // Coverage by distance from an edge across the whole rim, sampled per
    // pixel (nearest, so both renderers read the same texel).
    constexpr int kTexels = 256;
    std::vector<Uint8> rgba(kTexels * 4, 255);
    for (int i = 0; i < kTexels; ++i) {
        // Texel centres run from just above -kRimHalfWidth to just below +kRimHalfWidth.
        // DrawPolygons uses the inverse of this mapping, so the two must change together.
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
    // Polygon points are in design units, so each axis is divided by the design size: a box 60
    // pixels wide over a design width of 0.5 gives 120 pixels per unit.
    for (const SoftPolygon& polygon : shape.polygons)
        AppendSoftPolygon(polygon, c[0], (c[1] - c[0]) / shape.designSize.x,
                          (c[3] - c[0]) / shape.designSize.y, _mesh);
    if (_mesh.indices.empty()) return;
    const SDL_Color color = ToColor(cmd.color);
    _vertices.clear();
    for (const MeshVertex& v : _mesh.vertices) {
        // Edge distance 0 lands on 0.5, the middle of the ramp, and points deeper in or further
        // out than the rim stay on its end texels.
        const float u = std::clamp((v.edge / kRimHalfWidth + 1) * 0.5f, 0.0f, 1.0f);
        _vertices.push_back({{v.position.x + _meshShift, v.position.y + _meshShift}, color, {u, 0.5f}});
    }
    Emit(ramp, _vertices.data(), static_cast<int>(_vertices.size()), _mesh.indices.data(),
         static_cast<int>(_mesh.indices.size()));
}

void SdlPainter::DrawText(const DrawCommand& cmd) {
    if (!cmd.name || cmd.name->empty() || cmd.color.a <= 0) return;
    // Each whole size has its own font and images, so rounding limits how many are made while a
    // size animates.
    int pixels = std::clamp(static_cast<int>(std::lround(cmd.fontPixels)), 4, 400);
    const TextTexture* tex = TextFor(*cmd.name, pixels, cmd.bold);
    if (!tex) return;
    const Vec2* c = cmd.corners;
    float boxW = Distance(c[0], c[1]), boxH = Distance(c[0], c[3]);
    if (boxW <= 0 || boxH <= 0) return;
    Vec2 ax = (c[1] - c[0]) / boxW, ay = (c[3] - c[0]) / boxH; // unit axes, ay points up the box
    // textScale stretches the finished image and needs no new rendering of the glyphs.
    float tw = tex->width * cmd.textScale, th = tex->height * cmd.textScale;
    // Text wider than its box is neither clipped nor shrunk: centred, 120 pixels in a box of 100
    // start at -10 and stick out evenly.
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
    Emit(tex->texture, verts, 4, indices, 6);
}

void SdlPainter::EndFrame() {
    ++_frame;
    for (auto it = _texts.begin(); it != _texts.end();) {
        // Destroying the texture here is possible because Draw has already flushed the triangles
        // that use it.
        if (_frame - it->second.lastUsed > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace octo
