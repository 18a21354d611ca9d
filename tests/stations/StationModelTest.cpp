// The station's rules on their own, without a scene: capacity and the upgrade,
// when it counts as full, its lines listed once, and what it saves.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/pools/Passenger.h"
#include "lines/Line.h"
#include "stations/StationModel.h"

namespace octo {
namespace {

// A station holds 5, or 8 once upgraded, and is full from that number on: 5 waiting fill it, but
// after the upgrade 7 do not. A second upgrade is refused and the capacity stays at 8. The row
// with 6 shows that AddPassenger does not turn anyone away at capacity, so a caller that cares
// must ask IsFull first.
TEST(StationModel, FullAtCapacityWhichTheUpgradeRaisesOnce) {
    struct Case {
        int waiting;
        int upgrades;
        int32_t capacity;
        bool full;
    };
    const Case cases[] = {
        {0, 0, 5, false}, {4, 0, 5, false}, {5, 0, 5, true}, {6, 0, 5, true},
        {5, 1, 8, false}, {7, 1, 8, false}, {8, 1, 8, true}, {8, 2, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.waiting << " waiting, " << c.upgrades << " upgrades");
        StationModel model;
        model.Init(3, 1, {}, 20.0f);
        // The model keeps pointers to these, so the vector gets its full size at once; growing it
        // later could move them.
        std::vector<Passenger> passengers(static_cast<size_t>(c.waiting));
        for (Passenger& p : passengers)
            model.AddPassenger(p);
        for (int i = 0; i < c.upgrades; ++i)
            EXPECT_EQ(model.Upgrade(), i == 0) << "only the first upgrade takes";
        EXPECT_EQ(model.MaxPassengers(), c.capacity);
        EXPECT_EQ(model.IsUpgraded(), c.upgrades > 0);
        EXPECT_EQ(model.IsFull(), c.full);
    }
}

// Order is that of adding, not of the line's number: blue has 1 and still comes before red with 0.
// Erasing a line that is not listed does nothing.
TEST(StationModel, LinesAndPassengersAreListedOnceInOrder) {
    StationModel model;
    Line red(0, Rgba::White()), blue(1, Rgba::White());
    EXPECT_TRUE(model.AddLine(blue));
    EXPECT_TRUE(model.AddLine(red));
    EXPECT_FALSE(model.AddLine(blue));
    EXPECT_EQ(model.Lines(), (std::vector<LineStops*>{&blue, &red}));
    model.EraseLine(blue);
    model.EraseLine(blue);
    EXPECT_EQ(model.Lines(), (std::vector<LineStops*>{&red}));

    std::array<Passenger, 3> p;
    model.AddPassenger(p[0]);
    model.AddPassenger(p[1]);
    EXPECT_FALSE(model.RemovePassenger(p[2])) << "not waiting here";
    EXPECT_TRUE(model.RemovePassenger(p[0]));
    EXPECT_FALSE(model.RemovePassenger(p[0]));
    EXPECT_EQ(model.Passengers(), (std::vector<Passenger*>{&p[1]}));
}

// Given a kind, AddPassenger asks the source for a token; a null answer means no queue entry, no
// event and a false result. Removal raises PassengerLeft only when the passenger was waiting.
TEST(StationModel, QueueTakesTokensFromItsSourceAndTellsWhoShowsIt) {
    StationModel model;
    EXPECT_FALSE(model.AddPassenger(2)) << "no source: no token, no passenger";

    std::array<Passenger, 2> tokens;
    size_t handed = 0;
    std::vector<int32_t> asked;
    model.SetPassengerSource([&](int32_t kind) -> Passenger* {
        // Noted before the pool is checked, so the third request shows up in asked although it
        // yields nothing.
        asked.push_back(kind);
        return handed < tokens.size() ? &tokens[handed++] : nullptr;
    });
    std::vector<const Passenger*> added, left;
    model.PassengerAdded.SubscribeForever([&](Passenger& p) { added.push_back(&p); });
    model.PassengerLeft.SubscribeForever([&](Passenger& p) { left.push_back(&p); });

    EXPECT_TRUE(model.AddPassenger(2));
    EXPECT_TRUE(model.AddPassenger(0));
    EXPECT_FALSE(model.AddPassenger(1)) << "the pool ran dry";
    EXPECT_EQ(asked, (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(added, (std::vector<const Passenger*>{&tokens[0], &tokens[1]}));
    EXPECT_EQ(model.Passengers(), (std::vector<Passenger*>{&tokens[0], &tokens[1]}));

    EXPECT_TRUE(model.RemovePassenger(tokens[0]));
    EXPECT_FALSE(model.RemovePassenger(tokens[0]));
    EXPECT_EQ(left, (std::vector<const Passenger*>{&tokens[0]})) << "told once, for the one that left";
}

// The state lists the kinds wanted by those still waiting, not the passengers themselves: 3, 0 and
// 5 queue up, 0 leaves, and 3 and 5 remain. The capacity saved is the raised 8.
TEST(StationModel, StateNamesKindCapacityAndWantedKinds) {
    StationModel model;
    model.Init(7, 2, {1, 2, 0}, 30.0f);
    model.Upgrade();
    std::array<Passenger, 3> p;
    p[0].TargetStationType = 3;
    p[1].TargetStationType = 0;
    p[2].TargetStationType = 5;
    for (Passenger& each : p)
        model.AddPassenger(each);
    model.RemovePassenger(p[1]); // the others keep their order and kinds

    StationState state;
    model.FillState(state);
    EXPECT_EQ(state.stationId, 7);
    EXPECT_EQ(state.stationType, 2);
    EXPECT_EQ(state.maxPassengers, 8);
    EXPECT_EQ(state.passengers, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(state.stationPosition, (Vec3{1, 2, 0}));
}

} // namespace
} // namespace octo
