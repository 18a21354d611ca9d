#include "game/pools/PassengersFactory.h"

#include "game/pools/PassengerPrefab.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace octo {

PassengersFactory& PassengersFactory::Of(Scene& scene) {
    std::vector<PassengersFactory*> found;
    scene.Root().GetComponentsInChildren(found, /*includeInactive=*/true);
    for (PassengersFactory* factory : found)
        if (!factory->GetObject().IsDestroying()) return *factory;
    return scene.CreateObject("Factory").AddComponent<PassengersFactory>();
}

void PassengersFactory::Init(const LevelProperties& levelProperties, Object& parent) {
    _parent = &parent;
    PassengersPool.clear();
    for (const StationProperty& kind : levelProperties.StationsProperties.Stations) {
        Prefab prefab = kind.PassengerPrefab ? kind.PassengerPrefab : MakePassengerPrefab(kind.Shape);
        PassengersPool.push_back(std::make_unique<Pool<Passenger>>(
            PrefabFactory<Passenger>(std::move(prefab), parent), poolCount));
    }
}

Passenger* PassengersFactory::GetPassenger(int32_t type, ColorType colorType) {
    if (type < 0 || static_cast<size_t>(type) >= PassengersPool.size()) return nullptr;
    Passenger& passenger = PassengersPool[static_cast<size_t>(type)]->Get();
    passenger.TargetStationType = type;
    passenger.GetObject().SetActive(true);
    passenger.SetColor(colorType);
    return &passenger;
}

} // namespace octo
