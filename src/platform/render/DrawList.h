#pragma once
// What one frame draws, worked out without any drawing backend: the world's
// sprites and images sorted far to near, then every canvas's interface in
// hierarchy order, all as quads in screen pixels. The SDL painter turns the
// list into draw calls; tests read it directly.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace octo {

class Scene;
class Object;
class SpriteLibrary;

struct DrawCommand {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    // Sprite name or the text; points into the component, valid for the frame.
    const std::string* name = nullptr;
    // The sprite's box on screen (pixels, y down): box bottom-left, bottom-right,
    // top-right, top-left. A flipped sprite has its left and right swapped.
    Vec2 corners[4];
    Rgba color;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    // Text only: pixel line height, and the scale applied on top of it.
    float fontPixels = 0;
    float textScale = 1;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    const Object* source = nullptr;
};

struct DrawList {
    Rgba clearColor = Rgba::Black();
    std::vector<DrawCommand> commands;
    size_t worldCount = 0; // the first worldCount commands are the world's
    // Room the next build reuses, so that a frame's list allocates nothing.
    std::vector<DrawCommand> worldScratch;
    std::vector<float> worldKeys;
    std::vector<uint32_t> worldOrder;
};

// Rebuilds `out` for the scene on a display of this size. Inactive objects and
// disabled components are skipped; without a camera nothing of the world is
// drawn. The library gives sprites their pivot and design size.
void BuildDrawList(Scene& scene, Vec2 displaySize, const SpriteLibrary& sprites, DrawList& out);

} // namespace octo
