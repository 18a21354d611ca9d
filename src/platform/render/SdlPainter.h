#pragma once
// Draws a DrawList with an SDL renderer: procedural sprites rasterised on
// demand at the size they appear (a few size steps, cached as textures with
// linear filtering), radial and horizontal fills as clipped geometry, and text
// through SDL_ttf with a cache of rendered strings. Internal to the render
// module; SDL types stay out of this header.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawBatches.h"
#include "platform/render/DrawList.h"
#include "platform/render/PolygonMesh.h"
#include "platform/render/SpriteLibrary.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace octo {

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, const SpriteLibrary& sprites);
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;
    ~SdlPainter();

    // Clears to the list's colour and draws every command.
    void Draw(const DrawList& list);
    // Commands [begin, end) only, over what the target holds unless `clear`.
    void Draw(const DrawList& list, size_t begin, size_t end, bool clear);
    // Forgets text images not drawn for a while (a changing score label would
    // otherwise keep every number it ever showed).
    void EndFrame();

    size_t CachedTextCount() const { return _texts.size(); }

private:
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;
        float padX = 0, padY = 0; // fringe beyond the box, as fractions of the box
        int width = 0, height = 0;
        // Texel columns x0..x1-1 and rows y0..y1-1, all opaque white; none when
        // x1 <= x0 (small images are not looked at).
        int solidX0 = 0, solidY0 = 0, solidX1 = 0, solidY1 = 0;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    // `shape`: the library's sprite of that name, null when it has none.
    const SpriteTexture* SpriteFor(const std::string& name, const SpriteShape* shape, float widthPx,
                                   float heightPx);
    const TextTexture* TextFor(const std::string& text, int pixels, bool bold);
    TTF_Font* FontFor(int pixels, bool bold);
    void DrawSprite(const DrawCommand& cmd);
    // A large upright quad whose image is opaque white inside (panels, the
    // dimming veil): the inside drawn in plain colour, only the rim sampled.
    // False when it does not apply.
    bool DrawSolidInside(const SpriteTexture& tex, const SDL_Vertex* quad);
    void FlushBatches();
    // Art given as polygons: triangles with anti-aliased rims, no texture.
    void DrawPolygons(const DrawCommand& cmd, const SpriteShape& shape);
    // The coverage ramp the rims of polygon art are textured with.
    SDL_Texture* EdgeRamp();
    void DrawText(const DrawCommand& cmd);
    // One textured triangle list, drawn at once or gathered (see _batches).
    void Emit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
              int indexCount);

    SDL_Renderer* _renderer;
    const SpriteLibrary* _sprites;
    // By sprite and texel size: looked up for every sprite drawn, so the key
    // is made without building a string.
    struct SpriteKey {
        const SpriteShape* shape;
        int width, height;
        bool operator==(const SpriteKey&) const = default;
    };
    struct SpriteKeyHash {
        size_t operator()(const SpriteKey& k) const {
            return std::hash<const void*>()(k.shape) ^ (static_cast<size_t>(k.width) * 73856093u) ^
                   (static_cast<size_t>(k.height) * 19349663u);
        }
    };
    std::unordered_map<SpriteKey, SpriteTexture, SpriteKeyHash> _spriteTextures;
    std::unordered_map<std::string, TextTexture> _texts;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<std::string, bool> _warned;
    long _frame = 0;
    // Scratch buffers for polygon art, kept between calls.
    Mesh _mesh;
    SDL_Texture* _edgeRamp = nullptr;
    float _meshShift = 0; // pixels, see the constructor
    std::vector<SDL_Vertex> _vertices;
    std::vector<SDL_Vertex> _quad;
    std::vector<int> _quadIndices;
    // A renderer on the GPU or in a GL driver draws gathered lists; SDL's
    // software one draws each as it comes, since it reads a call's triangles
    // in pairs looking for plain rectangles.
    bool _gather = false;
    Vec2 _screen; // the frame's size in drawing units
    DrawBatches<SDL_Vertex, SDL_Texture> _batches;
};

} // namespace octo
