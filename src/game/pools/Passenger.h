#pragma once
// A passenger token: one traveller, shown waiting at a station (Dark) or
// riding a train (Light), wanting any station of kind TargetStationType.
// Tokens come from the passenger pools and go back with Return().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/pools/ColorType.h"
#include "game/pools/IResettable.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

// The token's drawing as the token sees it. Whoever builds the template adds
// the actual sprite drawer and points SetColor at it; without one the token
// still keeps its colour (Passenger::Color) for anyone who polls it.
struct TokenSprite {
    std::string Name;                   // sprite of the wanted kind's shape, e.g. "circle"
    std::function<void(Rgba)> SetColor; // may be empty
};

class Passenger : public Component, public IResettable<Passenger> {
public:
    int32_t TargetStationType = 0;
    TokenSprite Sprite;
    Rgba Default{0.2f, 0.2f, 0.2f, 1.0f};  // while waiting at a station
    Rgba Selected{1.0f, 1.0f, 1.0f, 1.0f}; // while riding a train

    void Init(Pool<Passenger>& pool) override;
    // Selected for Light, Default for Dark.
    void SetColor(ColorType colorType);
    // Gives the token back to its pool, which resets it. Does nothing for a
    // token that has no pool (or whose pool is gone).
    void Return();
    // Back under the pool's container with its local transform values kept,
    // inactive, Default colour.
    void Reset() override;

    ColorType CurrentColorType() const { return _colorType; }
    Rgba Color() const { return _colorType == ColorType::Light ? Selected : Default; }

private:
    Pool<Passenger>* _pool = nullptr;
    std::weak_ptr<const void> _poolAlive;
    ColorType _colorType = ColorType::Dark;
};

} // namespace octo
