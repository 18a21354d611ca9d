// Passengers aboard a train stay upright whichever way the train turns, and
// a token back at a station after a ride stands upright there too.
#include <gtest/gtest.h>

#include <cmath>

#include "city/CityRun.h"
#include "city/GameController.h"
#include "game/pools/Passenger.h"
#include "lines/Line.h"
#include "platform/core/Object.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

using testing::CityRun;

// The angle about z of a world rotation, in degrees.
float Turn(Quat q) {
    return 2 * std::atan2(q.z, q.w) / kDeg2Rad;
}

TEST(UprightRiders, TokensAboardKeepUprightOnEveryLeg) {
    CityRun run(testing::Quiet);
    run.Start();
    const auto& stations = run.controller->Stations();
    run.SpawnStationsUpTo(4);
    // A line through every station: its legs run in several directions.
    std::vector<Vec2> path;
    for (const Station* s : stations)
        path.push_back(s->Position().XY());
    run.Swipe(path);
    octo::Line& line = *run.controller->Lines().front();
    ASSERT_GE(line.Stations().size(), 3u);
    ASSERT_FALSE(line.Locomotives().empty());
    for (Station* s : stations)
        for (int i = 0; i < 3; ++i)
            run.controller->SpawnPassenger(s, (s->StationType() + 1) % 3);
    Locomotive& train = *line.Locomotives().front();
    Object& seats = *train.GetObject().FindChild("Body")->FindChild("Passengers");
    int turnedWithRiders = 0;
    for (int frame = 0; frame < 400; ++frame) {
        run.Run(CityRun::kFrame);
        if (seats.ChildCount() == 0 || std::abs(Turn(train.GetObject().Rotation())) < 10) continue;
        ++turnedWithRiders;
        for (size_t i = 0; i < seats.ChildCount(); ++i)
            ASSERT_NEAR(Turn(seats.Child(i)->Rotation()), 0, 0.5f) << "frame " << frame << ", rider " << i;
    }
    EXPECT_GT(turnedWithRiders, 0) << "the train carried riders on a turned leg";
    for (const Station* s : stations)
        for (const Passenger* p : s->Passengers())
            EXPECT_NEAR(Turn(p->GetObject().Rotation()), 0, 0.5f);
}

} // namespace
} // namespace octo
