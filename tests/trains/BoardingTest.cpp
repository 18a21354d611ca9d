// Who gets on and off a train at a station, and where it heads next.
#include <gtest/gtest.h>

#include <vector>

#include "game/pools/PassengersFactory.h"
#include "stations/LayoutGroup.h"
#include "stations/RouteDistances.h"
#include "trains/TrainWorld.h"

namespace octo {
namespace {

using testing::TrainWorld;
using Kinds = std::vector<int32_t>;

// Stations of kinds 0, 1 and 2 in a row, two units apart, on one line.
struct Row {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& b = world.AddStation(1, 2, 0);
    Station& c = world.AddStation(2, 4, 0);
    Line& line = world.AddLine({&a, &b, &c});
};

TEST(BoardingTest, PassengersBoardOnlyTrainsHeadingTowardsTheirKind) {
    Row r;
    r.a.AddPassenger(2);
    r.b.AddPassenger(0); // behind a train going from A to C
    r.b.AddPassenger(2); // ahead of it
    Locomotive& train = r.world.AddTrain(r.line, r.a);
    EXPECT_EQ(TrainWorld::Aboard(train), Kinds{2});

    ASSERT_TRUE(r.world.RunUntilAt(train, r.b));
    EXPECT_EQ(TrainWorld::Aboard(train), (Kinds{2, 2}));
    EXPECT_EQ(TrainWorld::Waiting(r.b), Kinds{0});

    // At C both get off; the train reverses, and at B it takes the one for A.
    ASSERT_TRUE(r.world.RunUntilAt(train, r.c));
    EXPECT_TRUE(TrainWorld::Aboard(train).empty());
    EXPECT_EQ(train.Handler().Direction, Direction::Back);
    ASSERT_TRUE(r.world.RunUntilAt(train, r.b));
    EXPECT_EQ(TrainWorld::Aboard(train), Kinds{0});
    EXPECT_TRUE(r.b.Passengers().empty());
}

TEST(BoardingTest, AtTheLastStationTheTrainTurnsBeforeBoarding) {
    Row r;
    r.c.AddPassenger(0);
    Locomotive& train = r.world.AddTrain(r.line, r.c);
    EXPECT_EQ(train.NextStation(), &r.b);
    EXPECT_EQ(train.Handler().Direction, Direction::Back);
    EXPECT_EQ(TrainWorld::Aboard(train), Kinds{0});
}

TEST(BoardingTest, OnALoopEveryoneWhoseKindIsOnItBoardsWhateverTheDirection) {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& b = world.AddStation(1, 2, 0);
    Station& c = world.AddStation(2, 2, 2);
    Line& loop = world.AddLine({&a, &b, &c, &a});
    b.AddPassenger(0);
    b.AddPassenger(2);
    Locomotive& train = world.AddTrain(loop, b);
    EXPECT_EQ(TrainWorld::Aboard(train), (Kinds{0, 2}));
}

TEST(BoardingTest, AFullTrainTakesOnlyTheOldestWhoQualify) {
    Row r;
    Locomotive& first = r.world.AddTrain(r.line, r.a);
    ASSERT_EQ(first.Handler().MaxPassengers(), 6);
    for (int i = 0; i < 5; ++i)
        first.AddPassenger(2);
    // Waiting at A: one for A itself (never boards), then two for C.
    r.a.AddPassenger(0);
    r.a.AddPassenger(1);
    r.a.AddPassenger(2);
    first.ReplaceToStation(r.a, r.line);
    EXPECT_EQ(TrainWorld::Aboard(first), (Kinds{2, 2, 2, 2, 2, 1}));
    EXPECT_EQ(TrainWorld::Waiting(r.a), (Kinds{0, 2}));
}

TEST(BoardingTest, APassengerAnotherLineHereServesNeverBoardsThisOne) {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& b = world.AddStation(0, 2, 0);
    Station& d = world.AddStation(2, 0, 2);
    Line& line = world.AddLine({&a, &b});
    world.AddLine({&a, &d});
    a.AddPassenger(2);
    Locomotive& train = world.AddTrain(line, a);
    EXPECT_TRUE(TrainWorld::Aboard(train).empty());
    EXPECT_EQ(TrainWorld::Waiting(a), Kinds{2});
}

// Line 1: A, B, C with no station of kind 2; line 2: C, D with D of kind 2.
struct Change {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& b = world.AddStation(1, 2, 0);
    Station& c = world.AddStation(0, 4, 0);
    Station& d = world.AddStation(2, 4, 2);
    Line& one = world.AddLine({&a, &b, &c});
    Line& two = world.AddLine({&c, &d});
};

TEST(BoardingTest, APassengerChangesLinesAtTheNearestStation) {
    Change r;
    r.a.AddPassenger(2);
    Locomotive& train = r.world.AddTrain(r.one, r.a);
    EXPECT_EQ(TrainWorld::Aboard(train), Kinds{2}) << "C is nearer to kind 2 than A";

    ASSERT_TRUE(r.world.RunUntilAt(train, r.b));
    EXPECT_EQ(TrainWorld::Aboard(train), Kinds{2}) << "stays aboard at B";
    ASSERT_TRUE(r.world.RunUntilAt(train, r.c));
    EXPECT_TRUE(TrainWorld::Aboard(train).empty());
    EXPECT_EQ(TrainWorld::Waiting(r.c), Kinds{2}) << "waits at C as a new passenger";

    Locomotive& other = r.world.AddTrain(r.two, r.c);
    EXPECT_EQ(TrainWorld::Aboard(other), Kinds{2});
    EXPECT_TRUE(r.c.Passengers().empty());
}

// As above. One token carries the passenger all the way: from A's queue
// aboard, into C's queue when it changes lines, aboard the second train,
// and back to its pool at D; no other token is made or left behind.
TEST(BoardingTest, APassengerKeepsItsTokenFromQueueToSeatAndBack) {
    Change r;
    const Pool<Passenger>& pool =
        *PassengersFactory::Of(*r.world.GetEngine().ActiveScene()).PassengersPool[2];
    r.a.AddPassenger(2);
    Passenger* token = r.a.Passengers().front();
    const size_t made = pool.CreatedCount();
    auto shownBy = [&](const LayoutGroup* layout) {
        return token->GetObject().Parent() == &layout->GetObject();
    };

    Locomotive& first = r.world.AddTrain(r.one, r.a);
    ASSERT_EQ(first.Handler().Passengers, std::vector<Passenger*>{token});
    EXPECT_TRUE(shownBy(first.PassengersLayout));
    EXPECT_EQ(token->CurrentColorType(), ColorType::Light);
    EXPECT_EQ(r.a.PassengersLayout->GetObject().ChildCount(), 0u) << "nothing left in A's queue";

    ASSERT_TRUE(r.world.RunUntilAt(first, r.c));
    ASSERT_EQ(r.c.Passengers(), std::vector<Passenger*>{token});
    EXPECT_TRUE(shownBy(r.c.PassengersLayout));
    EXPECT_EQ(token->CurrentColorType(), ColorType::Dark);
    EXPECT_TRUE(first.Handler().Passengers.empty());
    EXPECT_EQ(first.PassengersLayout->GetObject().ChildCount(), 0u);

    Locomotive& second = r.world.AddTrain(r.two, r.c);
    ASSERT_EQ(second.Handler().Passengers, std::vector<Passenger*>{token});
    EXPECT_TRUE(shownBy(second.PassengersLayout));
    ASSERT_TRUE(r.world.RunUntilAt(second, r.d));
    EXPECT_TRUE(second.Handler().Passengers.empty());
    EXPECT_EQ(token->GetObject().Parent(), pool.Parent()) << "delivered: back in its pool";
    EXPECT_FALSE(token->GetObject().ActiveSelf());
    EXPECT_EQ(pool.CreatedCount(), made);
    EXPECT_TRUE(pool.InUse().empty());
}

// As above: passengers for kind 2 make every departure from A ask the route
// search, and every arrival with one aboard too. While no link or line
// changes, all of them read the one walk the first departure made.
TEST(BoardingTest, DeparturesOverAnUnchangedNetworkShareOneRouteWalk) {
    Change r;
    r.a.AddPassenger(2);
    const uint64_t before = r.world.Routes().Walks();
    Locomotive& first = r.world.AddTrain(r.one, r.a);
    ASSERT_EQ(TrainWorld::Aboard(first), Kinds{2});
    const uint64_t walks = r.world.Routes().Walks();
    EXPECT_GT(walks, before) << "the first departure walks the network";

    for (int i = 0; i < 3; ++i) {
        r.a.AddPassenger(2);
        EXPECT_EQ(TrainWorld::Aboard(r.world.AddTrain(r.one, r.a)), Kinds{2}) << "train " << i + 2;
    }
    ASSERT_TRUE(r.world.RunUntilAt(first, r.b));
    EXPECT_EQ(TrainWorld::Aboard(first), Kinds{2}) << "stays aboard at B";
    ASSERT_TRUE(r.world.RunUntilAt(first, r.c));
    r.world.Run(3);
    EXPECT_EQ(TrainWorld::Waiting(r.c), (Kinds{2, 2, 2, 2})) << "all four change at C";
    EXPECT_EQ(r.world.Routes().Walks(), walks);
}

// Line 1: A, M, C; line 2: C, D with D of kind 2. A passenger for kind 2
// rides from A towards C; M is then taken off line 1 under the train, which
// goes on along the kept way through M. M serves no line any more: nobody
// could take the passenger on there, so it stays aboard until C.
TEST(BoardingTest, APassengerChangingLinesNeverAlightsWhereNoLineCalls) {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& m = world.AddStation(1, 2, 0);
    Station& c = world.AddStation(0, 4, 0);
    Station& d = world.AddStation(2, 4, 2);
    Line& one = world.AddLine({&a, &m, &c});
    world.AddLine({&c, &d});
    a.AddPassenger(2);
    Locomotive& train = world.AddTrain(one, a);
    ASSERT_EQ(TrainWorld::Aboard(train), Kinds{2});

    // M leaves line 1 as the builder takes a station off: its links go, its
    // ports stay for the train, and A and C are joined directly.
    for (Station* s : {&a, &c}) {
        s->Handler().ClearConnection(one, m);
        m.Handler().ClearConnection(one, *s);
        s->Handler().SetTempRouteConnection(one, m);
        m.Handler().SetTempRouteConnection(one, *s);
    }
    one.SetStations({&a, &c});
    TrainWorld::Link(one, a, c);
    train.OnLineChanged([] {});
    ASSERT_TRUE(m.Lines().empty());

    ASSERT_TRUE(world.RunUntilAt(train, m));
    EXPECT_EQ(TrainWorld::Aboard(train), Kinds{2}) << "M serves no line: it stays aboard";
    EXPECT_TRUE(m.Passengers().empty());
    ASSERT_TRUE(world.RunUntilAt(train, c));
    EXPECT_TRUE(TrainWorld::Aboard(train).empty());
    EXPECT_EQ(TrainWorld::Waiting(c), Kinds{2}) << "it changes where line 2 takes it on";
}

TEST(BoardingTest, EveryPassengerAboardOnArrivalScoresOnce) {
    Row r;
    Locomotive& train = r.world.AddTrain(r.line, r.a);
    EXPECT_EQ(r.world.scored, 0) << "an empty train scores nothing";
    train.AddPassenger(1); // gets off at B
    train.AddPassenger(2);
    train.AddPassenger(2);
    ASSERT_TRUE(r.world.RunUntilAt(train, r.b));
    EXPECT_EQ(r.world.scored, 3);
    EXPECT_EQ(TrainWorld::Aboard(train), (Kinds{2, 2}));
    ASSERT_TRUE(r.world.RunUntilAt(train, r.c));
    EXPECT_EQ(r.world.scored, 5);
}

// Dropping a loaded train back onto its line is no arrival: nobody aboard was
// carried, so nobody scores or gets off; the next arrival scores as ever.
TEST(BoardingTest, ARedroppedTrainScoresNothingUntilItArrives) {
    Row r;
    Locomotive& train = r.world.AddTrain(r.line, r.a);
    train.AddPassenger(2);
    train.AddPassenger(0); // wants the drop station's kind
    for (int i = 0; i < 12; ++i)
        train.ReplaceToStation(r.a, r.line);
    EXPECT_EQ(r.world.scored, 0);
    EXPECT_EQ(TrainWorld::Aboard(train), (Kinds{2, 0}));
    ASSERT_TRUE(r.world.RunUntilAt(train, r.b));
    EXPECT_EQ(r.world.scored, 2);
}

TEST(BoardingTest, AStationThatLostItsLinksOfTheLineGivesNoWay) {
    Row r;
    Locomotive& train = r.world.AddTrain(r.line, r.a);
    int noWay = 0;
    train.NoWay.SubscribeForever([&](Locomotive&) { ++noWay; });
    // B's links of the line go, with no way kept for the train.
    r.b.Handler().ClearAllConnections(r.line);
    r.a.Handler().ClearConnection(r.line, r.b);
    r.c.Handler().ClearConnection(r.line, r.b);
    r.world.Run(2);
    EXPECT_EQ(noWay, 1);
    EXPECT_EQ(train.CurrentStation(), nullptr);
    EXPECT_FALSE(train.GetState().has_value());
}

} // namespace
} // namespace octo
