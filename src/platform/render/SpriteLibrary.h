#pragma once
// Sprites by name. Every sprite is procedural (a SpriteShape), rasterised by the
// drawing backend at the pixel size it appears on screen, so edges stay smooth
// at any zoom. Built-in sprites (design size in world units; pivot centre
// unless noted):
//   circle, ring, fill-circle, triangle, square, diamond, pentagon, hexagon,
//   star, cross, drop                 1 x 1, white
//   <station shape>-outline           the same with a white fill and a dark rim
//   rounded-rect, locomotive, white   1 x 1, stretchable (corners stay round)
//   bar        1 x 1, pivot (0, 0.5): spans one unit along +x from its origin and
//              fills its height, hard ends; scale (length, 0.15, 1) draws a line
//              run 0.15 thick
//   corner     0.5 x 0.5: a 135-degree mitred bend of two arms 0.15 thick, one
//              along +x and one towards (-1, +1), meeting at the pivot; closes
//              the gap between two bars ending at the bend point
//   marker     0.5 x 0.75, pivot (0.5, 1): a stem 0.15 wide running from the
//              origin towards -y, ending in a T-bar 0.5 wide
//   the interface's pictograms: see IconShapes.h
#include <map>
#include <string>

#include "platform/render/SpriteShape.h"

namespace octo {

class SpriteLibrary {
public:
    // Holds the built-in sprites.
    SpriteLibrary();

    // Adds or replaces a sprite. False (and nothing stored) when the shape has
    // neither a distance nor an inside test.
    bool Register(const std::string& name, SpriteShape shape);
    // nullptr for an unknown name.
    const SpriteShape* Find(const std::string& name) const;
    const std::map<std::string, SpriteShape>& All() const { return _shapes; }

    // Texel size to rasterise a sprite that covers `pixels` on screen: a few
    // fixed steps (about 1.5x apart) so a handful of images serve every zoom.
    static int TexelBucket(float pixels);

private:
    std::map<std::string, SpriteShape> _shapes;
};

// Thickness of a line run in world units; the corner and marker art match it.
constexpr float kLineThickness = 0.15f;

} // namespace octo
