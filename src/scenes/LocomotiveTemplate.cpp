#include "scenes/LocomotiveTemplate.h"

#include "lines/builder/MapArea.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Theme.h"
#include "scenes/TrainOverStation.h"
#include "scenes/UprightRiders.h"
#include "stations/LayoutGroup.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

constexpr int32_t kCapacity = 6;
constexpr float kSpeed = 1.5f;
constexpr float kSeat = 0.17f; // a token aboard, across
// From the train's centre to its carriage's: a car's length and a small gap.
constexpr float kCarriageStep = theme::kTrainLength + 0.1f;

} // namespace

Prefab MakeLocomotivePrefab() {
    return Prefab{
        "Locomotive", [](Object& obj) {
            // A drag of a new line carries on over a train as over the map.
            obj.SetTag(kMapTag);
            // The train itself stays in the plane of the map; its body
            // stands in front of the line pieces for drawing and touches.
            Object& body = obj.CreateChild("Body");
            body.SetLocalPosition({0, 0, theme::kTrainZ});
            auto& sprite = body.AddComponent<SpriteRenderer>("locomotive", Rgba::White(),
                                                             Vec2{theme::kTrainLength, theme::kTrainWidth});
            // Drawn under the stations, yet a press on the body takes
            // the train even where it stands at one.
            body.AddComponent<BoxCollider>(Vec2{theme::kTrainLength, theme::kTrainWidth}).takesPressFirst =
                true;

            // Two rows of three seats along the body, which faces +x.
            Object& seats = body.CreateChild("Passengers");
            auto& layout = seats.AddComponent<LayoutGroup>();
            layout.Offset = {-0.25f, 0.1f};
            layout.CellSize = {kSeat, kSeat};
            layout.Spacing = {0.25f, -0.2f};
            layout.Columns = 3;
            // A carriage's seats: two more rows in the second car.
            layout.BlockRows = 2;
            layout.BlockStep = -kCarriageStep;

            // The second car, behind the train, shown once it takes a carriage.
            Object& car = body.CreateChild("Carriage");
            car.SetLocalPosition({-kCarriageStep, 0, 0});
            auto& carSprite = car.AddComponent<SpriteRenderer>("locomotive", Rgba::White(),
                                                               Vec2{theme::kTrainLength, theme::kTrainWidth});
            car.SetActive(false);

            Locomotive& train = obj.AddComponent<Locomotive>(kCapacity, kSpeed);
            train.BodySprite = &sprite;
            train.PassengersLayout = &layout;
            train.CarriageSprite = &carSprite;
            UprightRiders& riders = obj.AddComponent<UprightRiders>();
            riders.Seats = &seats;
            riders.Layout = &layout;
            TrainOverStation& cue = obj.AddComponent<TrainOverStation>();
            cue.Train = &train;
            cue.Body = &sprite;
            cue.Car = &carSprite;
            cue.Seats = &seats;
            // The body stands at kTrainZ; this puts it and its riders just in
            // front of the stations and their waiting tokens.
            cue.OverStationZ = theme::kStationsLayerZ + theme::kStationZ - 10 - theme::kTrainZ;
        }};
}

} // namespace octo
