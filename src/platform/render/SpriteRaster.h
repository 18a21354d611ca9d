#pragma once
// Rasterises a SpriteShape into an RGBA8 image with anti-aliased edges: a
// distance shape gets a one-texel coverage ramp, an inside test 4x4
// supersampling. Colour is written on transparent texels too, so linear
// filtering never bleeds a dark fringe into the edges.
#include <cstdint>
#include <vector>

#include "platform/render/SpriteShape.h"

namespace octo {

struct SpriteImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // row-major, top row first, straight alpha
    // Fraction of the image, on each side, that lies outside the box (the
    // anti-aliasing fringe): the box spans padX..1-padX horizontally.
    float padX = 0, padY = 0;
    uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// `width` x `height` texels including the fringe; `drawnAspect` as for ShapeBox.
SpriteImage RasteriseShape(const SpriteShape& shape, int width, int height, float drawnAspect);

// Texels of fringe kept on each soft side.
constexpr int kSpriteFringe = 2;

} // namespace octo
