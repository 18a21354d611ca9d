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
    static constexpr Rgba kDay{0.73f, 0.84f, 0.92f, 1};
    static constexpr Rgba kNight{0.57f, 0.65f, 0.76f, 1};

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
