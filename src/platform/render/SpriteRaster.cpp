/*
 * Turns a shape's distance or inside test into straight-alpha pixels. RasteriseShape sets aside a
 * fringe on the soft sides, maps texel positions into box units and turns what the shape reports
 * there into coverage. Coverage scales alpha only, while a second ramp blends the outline colour
 * into the fill.
 */
#include "platform/render/SpriteRaster.h"

#include <algorithm>
#include <cmath>

namespace octo {
namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

SpriteImage RasteriseShape(const SpriteShape& shape, int width, int height, float drawnAspect) {
    SpriteImage img;
    img.width = std::max(width, 1);
    img.height = std::max(height, 1);
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
    // A uniform-x shape gets no side fringe: its sample x is pinned to the box's middle below, so
    // side columns would look like all the others.
    const int fx = shape.softX && !shape.uniformX ? kSpriteFringe : 0;
    const int fy = shape.softY ? kSpriteFringe : 0;
    // The box covers what the fringe leaves: 20 texels with 2 on each side give 16, each 1/16 of a
    // box 1 wide. Keeping at least 1 avoids dividing by zero on tiny images.
    const int innerW = std::max(img.width - 2 * fx, 1);
    const int innerH = std::max(img.height - 2 * fy, 1);
    img.padX = static_cast<float>(fx) / img.width;
    img.padY = static_cast<float>(fy) / img.height;

    const Vec2 box = ShapeBox(shape, drawnAspect);
    const float texelX = box.x / innerW, texelY = box.y / innerH;
    // A uniform-x image is a few texels standing for the whole length, so only
    // the cross direction sets the ramp width.
    const float texel = shape.uniformX ? texelY : 0.5f * (texelX + texelY);
    auto toBox = [&](float px, float py) {
        // Texel centres; image row 0 is the top of the box.
        return Vec2{(px - fx) * texelX, box.y - (py - fy) * texelY};
    };

    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            float cover = 0, inner = 1;
            Vec2 p = toBox(x + 0.5f, y + 0.5f);
            if (shape.uniformX) p.x = box.x * 0.5f;
            if (shape.distance) {
                float d = shape.distance(p, box);
                // Half covered on the edge itself, full from half a texel inside, none from half a
                // texel outside.
                cover = std::clamp(0.5f - d / texel, 0.0f, 1.0f);
                if (shape.outline > 0) inner = std::clamp(0.5f - (d + shape.outline) / texel, 0.0f, 1.0f);
            } else if (shape.inside) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        Vec2 q = toBox(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f);
                        if (shape.uniformX) q.x = box.x * 0.5f;
                        hits += shape.inside(q, box) ? 1 : 0;
                    }
                cover = hits / 16.0f;
            }
            // inner stays 1 for an inside test, which has no distance to measure a band by, so
            // such a shape is all fill.
            Rgba c = shape.outline > 0 ? Lerp(shape.outlineColor, shape.fillColor, inner) : shape.fillColor;
            uint8_t* out = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            out[0] = ToByte(c.r);
            out[1] = ToByte(c.g);
            out[2] = ToByte(c.b);
            out[3] = ToByte(c.a * cover);
        }
    }
    return img;
}

} // namespace octo
