#pragma once
// The passenger pools of one scene: one pool per station kind, the pool of
// kind k at index k, each cloning that kind's token template. There is one
// factory per scene, reached through Of(scene); leaving the scene destroys it
// with its pools, so the next city starts with fresh ones.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/level/LevelProperties.h"
#include "game/pools/ColorType.h"
#include "game/pools/Passenger.h"
#include "game/pools/Pool.h"
#include "platform/core/Component.h"

namespace octo {

class Scene;
class Object;

class PassengersFactory : public Component {
public:
    static constexpr int32_t poolCount = 10; // tokens each pool makes in advance

    // Pools never move: their tokens keep a reference to them.
    std::vector<std::unique_ptr<Pool<Passenger>>> PassengersPool;

    // The scene's factory; when it has none, a new object "Factory" at the
    // scene root gets one. It walks the scene, so callers keep the result.
    static PassengersFactory& Of(Scene& scene);

    // Once per scene, by the spawner's start-up: idle tokens live under
    // `parent`. A kind whose PassengerPrefab is empty gets a bare token of its shape.
    void Init(const LevelProperties& levelProperties, Object& parent);

    // A token wanting `type`, active and coloured for `colorType`; none for a
    // kind that has no pool.
    Passenger* GetPassenger(int32_t type, ColorType colorType);

    Object* Parent() const { return _parent; }

private:
    Object* _parent = nullptr;
};

} // namespace octo
