#pragma once
// A tinted sprite. Under a Canvas it fills its UiRect on the interface; on an
// object outside any canvas it is drawn in the world like a SpriteRenderer,
// centred on the object, WorldSize units big and ordered by Z (see
// SpriteRenderer for the order rule). A fill amount below 1 shows part of it.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/DrawPlacement.h"

namespace octo {

enum class FillMethod {
    None,       // the whole image, whatever the fill amount
    Horizontal, // from the left edge
    Radial360,  // clockwise from the top, around the centre
};

class Image final : public Component {
public:
    static constexpr ComponentTag kTag = ComponentTag::Image;
    Image() : Component(kTag) {}
    explicit Image(std::string sprite, Rgba color = Rgba::White())
        : Component(kTag), _sprite(std::move(sprite)), _color(color) {}

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Rgba Color() const { return _color; }
    void SetColor(Rgba color) { _color = color; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // 0..1; values outside are clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Whether the pointer hits this element (interface only).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // World-space drawing only.
    Vec2 WorldSize() const { return _worldSize; }
    void SetWorldSize(Vec2 size) { _worldSize = size; }
    float Z() const { return _z; }
    void SetZ(float z) { _z = z; }
    // In the world: drawn upright on a turned map (see SpriteRenderer).
    bool Upright() const { return _upright; }
    void SetUpright(bool upright) { _upright = upright; }
    // Kept by the draw list.
    DrawPlacement& Placement() { return _placement; }

    // A second colour multiplied in when drawn; buttons use it for their
    // pressed and disabled looks so the image's own colour stays the game's.
    Rgba Tint() const { return _tint; }
    void SetTint(Rgba tint) { _tint = tint; }
    // After the tint, the colour moves this far towards white (above 0) or
    // black (below 0): a tint alone cannot lighten, nor visibly darken ink.
    float Shade() const { return _shade; }
    void SetShade(float amount) { _shade = amount < -1 ? -1 : amount > 1 ? 1 : amount; }
    Rgba DrawColor() const {
        Rgba c{_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
        if (_shade != 0) {
            const float to = _shade > 0 ? 1.0f : 0.0f, k = _shade > 0 ? _shade : -_shade;
            c.r += (to - c.r) * k;
            c.g += (to - c.g) * k;
            c.b += (to - c.b) * k;
        }
        return c;
    }

private:
    std::string _sprite = "white";
    Rgba _color = Rgba::White();
    Rgba _tint = Rgba::White();
    float _shade = 0;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1;
    bool _raycastTarget = true;
    Vec2 _worldSize{1, 1};
    float _z = 0;
    bool _upright = false;
    DrawPlacement _placement;
};

} // namespace octo
