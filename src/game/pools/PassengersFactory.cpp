/*
 * Hands out passenger tokens from one pool per station kind. Of finds or creates the scene's
 * factory, Init fills the pools from the level, and GetPassenger then takes a token and readies
 * it. Until Init has run there are no pools, so each request returns null.
 */
#include "game/pools/PassengersFactory.h"

#include "game/pools/PassengerPrefab.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace octo {

PassengersFactory& PassengersFactory::Of(Scene& scene) {
    // Kept while it lives: every station and train asks, and a resumed game
    // asks once per station, each time after its passengers changed the tree.
    static constexpr char kFactory = 0;
    // The address of kFactory is the key, so its value is irrelevant.
    Scene::TreeLookup& kept = scene.Lookup(&kFactory);
    // The alive token must be checked before the kept pointer is used. An object can still be
    // alive while being destroyed, hence the second test.
    if (!kept.found.empty() && !kept.alive.expired()) {
        auto* factory = static_cast<PassengersFactory*>(kept.found.front());
        if (!factory->GetObject().IsDestroying()) return *factory;
    }
    std::vector<PassengersFactory*> found;
    scene.Root().GetComponentsInChildren(found, /*includeInactive=*/true);
    PassengersFactory* factory = nullptr;
    for (PassengersFactory* candidate : found)
        if (!candidate->GetObject().IsDestroying()) {
            factory = candidate;
            break;
        }
    if (!factory) factory = &scene.CreateObject("Factory").AddComponent<PassengersFactory>();
    kept.found.assign(1, factory);
    kept.alive = factory->GetObject().AliveToken();
    return *factory;
}

void PassengersFactory::Init(const LevelProperties& levelProperties, Object& parent) {
    _parent = &parent;
    PassengersPool.clear();
    for (const StationProperty& kind : levelProperties.StationsProperties.Stations) {
        Prefab prefab = kind.PassengerPrefab ? kind.PassengerPrefab : MakePassengerPrefab(kind.Shape);
        // Pools are added in station order, so a pool's index is its kind's number, which
        // GetPassenger relies on.
        PassengersPool.push_back(std::make_unique<Pool<Passenger>>(
            PrefabFactory<Passenger>(std::move(prefab), parent), poolCount));
    }
}

Passenger* PassengersFactory::GetPassenger(int32_t type, ColorType colorType) {
    if (type < 0 || static_cast<size_t>(type) >= PassengersPool.size()) return nullptr;
    Passenger& passenger = PassengersPool[static_cast<size_t>(type)]->Get();
    passenger.TargetStationType = type;
    // Reset leaves returned tokens inactive and Dark, so both states are set on each handout.
    passenger.GetObject().SetActive(true);
    passenger.SetColor(colorType);
    return &passenger;
}

} // namespace octo
