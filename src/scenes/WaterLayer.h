#pragma once
// The city's water drawn on the map: one picture per area, behind every line,
// station and train, in a calm blue that follows the week clock, lighter by
// day and deeper by night, so it reads under both clock colours. A city
// without water gets nothing.
#include <vector>

#include "game/level/Water.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class Clock;
class Object;
class SpriteRenderer;

class WaterTint : public Component {
public:
    static constexpr Rgba kDay{0.66f, 0.80f, 0.89f, 1};
    static constexpr Rgba kNight{0.47f, 0.60f, 0.74f, 1};

    const Clock* WeekClock = nullptr;
    std::vector<SpriteRenderer*> Areas;

    Rgba Current() const { return _color; }

protected:
    void Update() override;

private:
    Rgba _color = kDay;
    bool _started = false;
};

// Adds the water under `map` (the world's origin) and returns its tint, or
// null when there is no water.
WaterTint* BuildWaterLayer(Object& map, const Water& water, const Clock& clock);

} // namespace octo
