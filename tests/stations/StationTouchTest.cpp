// Where a station takes a touch in the city: its shape before anything else,
// the wider ring around it only where no train is.
#include <gtest/gtest.h>

#include "city/CityRun.h"
#include "city/GameController.h"
#include "platform/core/Object.h"
#include "platform/core/RunUntil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::Quiet;

const Object* HitAt(CityRun& run, Vec2 p) {
    const Collider* c = run.engine.Physics().PickAt(p);
    return c ? &c->GetObject() : nullptr;
}

TEST(StationTouch, ATrainLeavingAStationTakesTheTouchOnTheRingAroundIt) {
    CityRun run(Quiet);
    run.Start();
    run.DrawLine({0, 1});
    ASSERT_FALSE(run.controller->Locomotives().empty());
    const Locomotive& train = *run.controller->Locomotives().front();

    // Follow the train until its centre is past the station's shape but
    // still inside the ring a finger may touch the station by.
    const Station* near = nullptr;
    Vec2 centre{};
    // Fine frames: the band is narrow for a train's step.
    ASSERT_TRUE(testing::RunUntil(run.engine, 1.0f / 60, 50, [&] {
        centre = train.GetObject().Position().XY();
        for (const Station* s : run.controller->Stations()) {
            const float d = Distance(centre, s->Position().XY());
            if (d > 0.44f && d < 0.5f) near = s;
        }
        return near != nullptr;
    })) << "the train never passed a station's ring";
    const Vec2 station = near->Position().XY();

    const Object* onTrain = HitAt(run, centre);
    ASSERT_NE(onTrain, nullptr);
    EXPECT_EQ(onTrain->GetComponentInParent<Locomotive>(), &train) << "the train's body, not the station";
    const Object* onShape = HitAt(run, station);
    ASSERT_NE(onShape, nullptr);
    EXPECT_EQ(onShape->GetComponentInParent<Station>(), near) << "the shape goes before the train";
    const Vec2 away = station + (station - centre) * (0.5f / Distance(station, centre));
    const Object* onRing = HitAt(run, away);
    ASSERT_NE(onRing, nullptr);
    EXPECT_EQ(onRing->GetComponentInParent<Station>(), near) << "the ring away from the train";
}

} // namespace
} // namespace octo
