#pragma once
// Draws a DrawList with an SDL renderer: procedural sprites rasterised on
// demand at the size they appear (a few size steps, cached as textures with
// linear filtering), radial and horizontal fills as clipped geometry, and text
// through SDL_ttf with a cache of rendered strings. Internal to the render
// module; SDL types stay out of this header.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
    // Forgets text images not drawn for a while (a changing score label would
    // otherwise keep every number it ever showed).
    void EndFrame();

    size_t CachedTextCount() const { return _texts.size(); }

private:
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;
        float padX = 0, padY = 0; // fringe beyond the box, as fractions of the box
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    const SpriteTexture* SpriteFor(const std::string& name, float widthPx, float heightPx);
    const TextTexture* TextFor(const std::string& text, int pixels, bool bold);
    TTF_Font* FontFor(int pixels, bool bold);
    void DrawSprite(const DrawCommand& cmd);
    // Art given as polygons: triangles with anti-aliased rims, no texture.
    void DrawPolygons(const DrawCommand& cmd, const SpriteShape& shape);
    // The coverage ramp the rims of polygon art are textured with.
    SDL_Texture* EdgeRamp();
    void DrawText(const DrawCommand& cmd);

    SDL_Renderer* _renderer;
    const SpriteLibrary* _sprites;
    std::unordered_map<std::string, SpriteTexture> _spriteTextures;
    std::unordered_map<std::string, TextTexture> _texts;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<std::string, bool> _warned;
    long _frame = 0;
    // Scratch buffers for polygon art, kept between calls.
    Mesh _mesh;
    SDL_Texture* _edgeRamp = nullptr;
    float _meshShift = 0; // pixels, see the constructor
    std::vector<SDL_Vertex> _vertices;
};

} // namespace octo
