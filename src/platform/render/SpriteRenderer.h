#pragma once
// A sprite drawn in the world at the object's world position, z-rotation and
// scale. Size is the sprite's box at scale 1 in world units ({0, 0}: the
// sprite's design size).
//
// Draw order: the sort key is the object's world z plus Z(); a smaller key is
// drawn in front. Equal keys keep scene order (later objects in front). World
// images (Image outside a canvas) share the same order.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/DrawPlacement.h"

namespace octo {

class SpriteRenderer final : public Component {
public:
    static constexpr ComponentTag kTag = ComponentTag::SpriteRenderer;
    SpriteRenderer() : Component(kTag) {}
    explicit SpriteRenderer(std::string sprite, Rgba color = Rgba::White(), Vec2 size = {})
        : Component(kTag), _sprite(std::move(sprite)), _color(color), _size(size) {}

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Rgba Color() const { return _color; }
    void SetColor(Rgba color) { _color = color; }
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    float Z() const { return _z; }
    void SetZ(float z) { _z = z; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    // Drawn upright on a turned map (a station's shape, a token): only its
    // place turns with the map, not its look.
    bool Upright() const { return _upright; }
    void SetUpright(bool upright) { _upright = upright; }
    // Kept by the draw list.
    DrawPlacement& Placement() { return _placement; }

private:
    std::string _sprite = "white";
    Rgba _color = Rgba::White();
    Vec2 _size{};
    float _z = 0;
    bool _flipX = false;
    bool _upright = false;
    DrawPlacement _placement;
};

} // namespace octo
