// Trains in a real city scene: a built line's first train, the score, edits
// of a line under a running train, clearing a line, and quitting and resuming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "city/CityRun.h"
#include "game/pools/Passenger.h"
#include "game/progress/ProgressRecord.h"
#include "lines/Line.h"
#include "lines/LinePositionsGenerator.h"
#include "lines/builder/GrabPoints.h"
#include "lines/draw/LineRenderer.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

using testing::CityRun;
// One engine step. Tests that have to look between two frames step by it themselves instead of
// calling `Run`.
constexpr float kFrame = CityRun::kFrame;

// Madrid with `stations` stations and `trains` trains allowed, no new
// stations, passengers every `interval` seconds.
std::function<void(LevelProperties&)> Quiet(int stations, int trains, float interval = 1000) {
    // The values are captured by copy, because the function returned is called after the
    // parameters are gone. Intervals of 1000 seconds lie far beyond what the tests play, so with
    // the default `interval` no passengers turn up either.
    return [=](LevelProperties& p) {
        p.StartStations = stations;
        p.StartLocomotives = trains;
        p.StationsInterval = 1000;
        p.PassengersInterval = interval;
    };
}

Line& LineOf(CityRun& run, size_t type) {
    // `type` is the line's index in the controller's list; an index past the end throws.
    return *run.controller->Lines().at(type);
}

// Distance from `p` to the nearest point of the line, the least over its pieces. Neighbouring
// points must differ, as the squared length of a piece is the divisor, and with fewer than two
// points the start value of 1e9 comes back.
float DistanceToPolyline(Vec2 p, const std::vector<Vec3>& line) {
    float best = 1e9f;
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec2 a = line[i - 1].XY(), b = line[i].XY();
        const Vec2 ab = b - a;
        // How far along the piece `p` projects, held between its ends. For a piece from (0, 0) to
        // (2, 0) and p = (3, 1) it is 6 / 4 = 1.5, held to 1, so the distance is measured to (2,
        // 0) and not to a point beyond the end.
        const float t =
            std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        best = std::min(best, Distance(p, a + ab * t));
    }
    return best;
}

// Trains allowed less trains in use. A train still ending its leg on a cleared line counts as in
// use.
int32_t Spare(const CityRun& run) {
    return run.controller->LocomotivesMax() - run.controller->LocomotivesCount();
}

TEST(TrainsTest, ANewLineGetsItsFirstTrainWhileASpareIsLeft) {
    CityRun run(Quiet(5, 1));
    run.Start();
    // No real count is -1, so the 0 expected below can only come from an event.
    int32_t announced = -1;
    Subscription id =
        run.controller->Events().Stock.LocomotivesCountChanged.Subscribe([&](int32_t n) { announced = n; });
    run.DrawLine({0, 1});
    Line& first = LineOf(run, 0);
    ASSERT_EQ(first.Stations().size(), 2u);
    ASSERT_EQ(first.Locomotives().size(), 1u);
    const Locomotive& train = *first.Locomotives()[0];
    EXPECT_EQ(train.CurrentStation(), first.Stations()[0]) << "at the line's first station";
    EXPECT_EQ(train.Color(), first.Color());
    // The event carries the spares left and not the trains running: one allowed, one now on the
    // line, so 0.
    EXPECT_EQ(announced, 0);

    run.DrawLine({2, 3});
    Line& second = LineOf(run, 1);
    ASSERT_EQ(second.Stations().size(), 2u);
    EXPECT_TRUE(second.Locomotives().empty()) << "no spare left";
    // The line counts as created although it got no train, so its free first train is not still
    // owed to it.
    EXPECT_TRUE(second.Created()) << "its free train is spent all the same";
    id.Reset();
}

TEST(TrainsTest, EveryDepartureScoresThePassengersAboardOnArrival) {
    CityRun run(Quiet(4, 1, 0.5f));
    run.Start();
    run.DrawLine({0, 1, 2});
    ASSERT_EQ(LineOf(run, 0).Locomotives().size(), 1u);
    const Locomotive& train = *LineOf(run, 0).Locomotives()[0];
    int delivered = 0;
    Subscription counting = run.controller->PassengerDelivered.Subscribe([&] { ++delivered; });
    int arrivals = 0, carried = 0, deliveries = 0;
    // Each turn notes the state, steps a single frame and compares, so a change of score can be
    // tied to the frame in which the train arrived.
    for (int frame = 0; frame < 480 && !run.controller->IsGameOver(); ++frame) {
        const StationModel* before = train.CurrentStation();
        const std::vector<Passenger*> aboard = train.Handler().Passengers;
        // The kinds are noted before the step, while these passengers are still aboard; after it a
        // delivered one has left the train.
        std::vector<int32_t> wanted;
        for (const Passenger* p : aboard)
            wanted.push_back(p->TargetStationType);
        const int32_t score = run.Progress().Score();
        const int deliveredBefore = delivered;
        const size_t writes = run.store.progressWrites;
        run.engine.Step(kFrame);
        EXPECT_LE(run.store.progressWrites, writes + 1) << "one save a frame, however many changes";
        if (run.controller->IsGameOver()) break; // the score is reset
        // No arrival in this frame, so neither the score nor the deliveries may move.
        if (train.CurrentStation() == before) {
            EXPECT_EQ(run.Progress().Score(), score) << "frame " << frame;
            EXPECT_EQ(delivered, deliveredBefore) << "frame " << frame;
            continue;
        }
        ++arrivals;
        carried += static_cast<int>(aboard.size());
        // The score counts everyone aboard on arrival, not only those who get off. With three
        // aboard of whom one has reached its kind, the score rises by 3 and the deliveries by 1.
        EXPECT_EQ(run.Progress().Score(), score + static_cast<int32_t>(aboard.size())) << "frame " << frame;
        // Delivered: only those whose kind this station is.
        const int expected =
            static_cast<int>(std::count(wanted.begin(), wanted.end(), train.CurrentStation()->StationType()));
        EXPECT_EQ(delivered - deliveredBefore, expected) << "frame " << frame;
        deliveries += expected;
    }
    counting.Reset();
    // Without these three a train that never moved, or ran empty, would pass all the checks in the
    // loop.
    EXPECT_GT(arrivals, 5);
    EXPECT_GT(carried, 0) << "some arrivals carried passengers";
    EXPECT_GT(deliveries, 0) << "some passengers reached their kind";
}

TEST(TrainsTest, AClearedLineKeepsItsColourAndItsTrainEndsItsLegThenReturnsToTheStock) {
    CityRun run(Quiet(4, 2));
    run.Start();
    run.DrawLine({0, 1, 2});
    Line& line = LineOf(run, 0);
    const Rgba colour = line.Color();
    ASSERT_EQ(line.Locomotives().size(), 1u);
    Locomotive* train = line.Locomotives()[0];
    // Long enough to leave the first station and too short to reach the next; the assertion below
    // makes sure of it.
    run.Run(0.5f);
    ASSERT_TRUE(train->IsTravelling());
    EXPECT_EQ(Spare(run), 1);

    // Cleared in the middle of a leg: the stations go at once, the train and the way under it only
    // when the leg is done.
    run.controller->OnLineCleared(line);
    EXPECT_TRUE(line.Stations().empty());
    EXPECT_EQ(line.Color(), colour);
    EXPECT_GT(line.Renderer()->TempSectionCount(), 0u) << "the train's way stays drawn";
    EXPECT_EQ(line.Locomotives().size(), 1u) << "it finishes its leg";
    EXPECT_TRUE(run.RunUntil(10, [&] { return line.Locomotives().empty(); }));
    // Back to two spares, as the train returns to the stock and not only leaves the line.
    EXPECT_EQ(Spare(run), 2);
    EXPECT_EQ(line.Renderer()->TempSectionCount(), 0u);

    // The line is free to be built again, and gets a first train again.
    run.DrawLine({2, 3});
    // The rebuilt line has the same colour as before and a new first train, although it had
    // already been given one in its earlier life.
    EXPECT_EQ(line.Stations().size(), 2u);
    EXPECT_EQ(line.Color(), colour);
    EXPECT_EQ(line.Locomotives().size(), 1u);
}

// A line cleared and built again at once, while its old train still ends
// its leg: the rebuilt line gets its first train as soon as one is free, at
// once from a spare, or when the old train leaves.
TEST(TrainsTest, ALineRebuiltWhileItsOldTrainEndsItsLegGetsATrainOnceOneIsFree) {
    // With one train allowed the rebuilt line has to wait for the old train; with two it takes the
    // spare.
    for (const int allowed : {1, 2}) {
        SCOPED_TRACE(allowed);
        CityRun run(Quiet(5, allowed));
        run.Start();
        run.DrawLine({0, 1, 2});
        Line& line = LineOf(run, 0);
        ASSERT_EQ(line.Locomotives().size(), 1u);
        Locomotive* old = line.Locomotives()[0];
        run.Run(0.5f);
        // Cleared and drawn again with no run in between, so that the old train is still on its
        // leg when the new stations are in place.
        run.controller->OnLineCleared(line);
        run.DrawLine({3, 4});
        ASSERT_EQ(line.Stations().size(), 2u);
        ASSERT_EQ(line.Locomotives().front(), old) << "still ending its leg";
        // The old train counts too: with one allowed it is alone, with two it stands in front of
        // the new one.
        EXPECT_EQ(line.Locomotives().size(), static_cast<size_t>(allowed)) << "a spare goes to it at once";
        // The old train may be gone by the end of the wait, so its pointer is only compared and
        // not followed. The result of the wait is left to the assertions below.
        run.RunUntil(25, [&] { return !line.Locomotives().empty() && line.Locomotives().front() != old; });
        ASSERT_EQ(line.Locomotives().size(), 1u);
        const Locomotive& train = *line.Locomotives().front();
        EXPECT_TRUE(std::find(line.Stations().begin(), line.Stations().end(), train.CurrentStation()) !=
                    line.Stations().end())
            << "it runs the rebuilt line";
        // Only the new train is in use in the end, leaving 0 spares of one and 1 of two.
        EXPECT_EQ(Spare(run), allowed - 1);
    }
}

TEST(TrainsTest, AStationTakenOffUnderARunningTrainKeepsItsWayDrawnUntilItArrives) {
    CityRun run(Quiet(4, 1));
    run.Start();
    run.DrawLine({0, 1, 2});
    Line& line = LineOf(run, 0);
    ASSERT_EQ(line.Stations().size(), 3u);
    Locomotive& train = *line.Locomotives()[0];
    // The stations are fetched before the edit, because the last one cannot be found through the
    // line once it is off.
    Station* middle = line.Stations()[1];
    Station* last = line.Stations()[2];
    // The next station turns to the last one when the train sets out on the second leg; the
    // quarter second after it brings the train well onto the link that is about to go.
    ASSERT_TRUE(run.RunUntil(25, [&] { return train.NextStation() == last; }));
    run.Run(0.25f);

    // The last station's marker is pulled back onto the middle station.
    auto grab = MarkerGrabPoint(run.engine.Physics(), line, 1);
    ASSERT_TRUE(grab);
    // The finger goes from the marker over the last station back to the middle one, which takes
    // the last station off the end.
    run.Swipe({*grab, last->Position().XY(), middle->Position().XY()});
    ASSERT_EQ(line.Stations().size(), 2u) << "the last station is off the line";
    // The edit must not turn the train round or move it: it still heads for a station that is no
    // longer on the line.
    EXPECT_EQ(train.NextStation(), last) << "the leg goes on";
    EXPECT_GT(line.Renderer()->TempSectionCount(), 0u);

    // It arrives at the station that left, comes back along the kept way and
    // at the middle station, working again, the way is let go.
    bool drawnUntilBack = true;
    ASSERT_TRUE(run.RunUntil(25, [&] { return train.CurrentStation() == last; }));
    // The last station has no place on the line any more, so the way back to the middle one is
    // known only through the kept way.
    EXPECT_EQ(train.NextStation(), middle);
    EXPECT_GT(line.Renderer()->TempSectionCount(), 0u);
    ASSERT_TRUE(run.RunUntil(25, [&] {
        // The arrival is tested first, because the kept way may already be gone in the very frame
        // in which the train gets back. Only a way missing before that counts against it.
        if (train.CurrentStation() == middle) return true;
        if (line.Renderer()->TempSectionCount() == 0) drawnUntilBack = false;
        return false;
    }));
    EXPECT_TRUE(drawnUntilBack);
    EXPECT_EQ(line.Renderer()->TempSectionCount(), 0u);
    EXPECT_EQ(line.Locomotives().size(), 1u) << "it never lost its way";
    // Both sides have to be finished: the renderer draws nothing more, and the line has no removal
    // left that would be saved.
    EXPECT_TRUE(line.TempSections().empty()) << "the pending removal is done";
}

// Both stations of the leg leave the line, one after the other, while the
// train travels the kept way: it has no way left and is taken off, instead of
// standing at the second one for ever, scoring its passengers every frame.
TEST(TrainsTest, ATrainWhoseKeptWayLeftTheLineToo) {
    CityRun run(Quiet(5, 1));
    run.Start();
    run.DrawLine({0, 1, 2, 3});
    Line& line = LineOf(run, 0);
    ASSERT_EQ(line.Stations().size(), 4u);
    Locomotive& train = *line.Locomotives()[0];
    // Named as seen from the train's leg: `first` is the line's second station, and it becomes the
    // end of the line after both edits.
    Station* first = line.Stations()[1];
    Station* middle = line.Stations()[2];
    Station* last = line.Stations()[3];
    // The train is now on the third leg, from `middle` to `last`, the one that the first edit
    // takes out.
    ASSERT_TRUE(run.RunUntil(25, [&] { return train.NextStation() == last; }));
    auto grab = MarkerGrabPoint(run.engine.Physics(), line, 1);
    ASSERT_TRUE(grab);
    run.Swipe({*grab, last->Position().XY(), middle->Position().XY()});
    ASSERT_EQ(line.Stations().size(), 3u);
    // The train has to reach the removed station first, so that the second edit takes away the
    // only place it could still go back to.
    ASSERT_TRUE(run.RunUntil(25, [&] { return train.CurrentStation() == last; }));
    ASSERT_EQ(train.NextStation(), middle) << "back along the kept way";

    // On the way back the middle station leaves the line as well.
    grab = MarkerGrabPoint(run.engine.Physics(), line, 1);
    ASSERT_TRUE(grab);
    // The same pull once more, one station further in: four stations became three and now become
    // two, and the train is between two stations that are both off the line.
    run.Swipe({*grab, middle->Position().XY(), first->Position().XY()});
    ASSERT_EQ(line.Stations().size(), 2u);
    EXPECT_TRUE(run.RunUntil(25, [&] { return line.Locomotives().empty(); })) << "no way left: taken off";
    // The single train allowed is in the stock again, so the player can use it elsewhere.
    EXPECT_EQ(Spare(run), 1);
    EXPECT_TRUE(line.TempSections().empty()) << "its pending removals are done";
    EXPECT_EQ(line.Renderer()->TempSectionCount(), 0u);
}

TEST(TrainsTest, DroppedTrainsArePlacedFromTheStockOrMovedWithTheirPassengers) {
    CityRun run(Quiet(6, 2));
    run.Start();
    run.DrawLine({0, 1, 2});
    run.DrawLine({3, 4, 5});
    Line& one = LineOf(run, 0);
    Line& two = LineOf(run, 1);
    ASSERT_EQ(one.Locomotives().size(), 1u);
    ASSERT_EQ(two.Locomotives().size(), 1u);
    // Both trains allowed are already on the two lines, so the drop gives null and must not add
    // anything.
    EXPECT_EQ(run.controller->OnLocomotiveDrop(two.Stations()[1], &two), nullptr) << "no spare left";
    EXPECT_EQ(two.Locomotives().size(), 1u);

    Locomotive& train = *one.Locomotives()[0];
    run.Run(0.5f);
    // Two passengers of kinds 1 and 2, so that there is somebody to follow when the train changes
    // lines.
    train.AddPassenger(1);
    train.AddPassenger(2);
    // A copy of the list, taken before the drop changes who is aboard. The write count is noted as
    // well, to see later that the move was saved.
    const auto aboard = train.Handler().Passengers;
    const size_t writes = run.store.progressWrites;
    // Only the station is null here, the line is a real one; the train must stay where it is.
    run.controller->OnLocomotiveDrop(train, nullptr, &two);
    EXPECT_EQ(one.Locomotives().size(), 1u) << "a drop on no station does nothing";
    run.controller->OnLocomotiveDrop(train, two.Stations()[1], &two);
    EXPECT_TRUE(one.Locomotives().empty());
    ASSERT_EQ(two.Locomotives().size(), 2u);
    // The same object moves and is added behind the train already there; it is not taken off and
    // made anew.
    EXPECT_EQ(two.Locomotives()[1], &train);
    EXPECT_EQ(train.CurrentStation(), two.Stations()[1]);
    EXPECT_EQ(train.Handler().Direction, Direction::Forward);
    EXPECT_EQ(train.Color(), two.Color());
    // Those not at their kind here whom the new line serves ride on.
    auto serves = [&](int32_t kind) {
        // True if the second line has a station of that kind, that is, if a passenger of that kind
        // can still be brought there.
        return std::any_of(two.Stations().begin(), two.Stations().end(),
                           [&](const Station* st) { return st->StationType() == kind; });
    };
    size_t staying = 0;
    for (const Passenger* p : aboard) {
        // Passed over are those who have arrived at their kind here and those the new line cannot
        // take there. For the others it is checked that the same passenger object is still aboard.
        if (p->TargetStationType == two.Stations()[1]->StationType() || !serves(p->TargetStationType))
            continue;
        ++staying;
        EXPECT_NE(std::find(train.Handler().Passengers.begin(), train.Handler().Passengers.end(), p),
                  train.Handler().Passengers.end());
    }
    // At least one must have been checked, or the loop would have proved nothing.
    EXPECT_GT(staying, 0u);
    // The save is written in a frame and not inside the drop, so a frame has to pass before the
    // count can rise.
    run.Run(kFrame);
    EXPECT_GT(run.store.progressWrites, writes) << "saved with the train on its new line";
    // Moving a train between lines leaves the stock as it was.
    EXPECT_EQ(Spare(run), 0);

    // Placing from the stock once a spare is won.
    run.controller->OnLocomotiveUpgrade();
    EXPECT_EQ(Spare(run), 1);
    // Line one lost its only train above, so the spare just won goes to an empty line and the
    // stock is at 0 again.
    Locomotive* placed = run.controller->OnLocomotiveDrop(one.Stations()[1], &one);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->CurrentStation(), one.Stations()[1]);
    EXPECT_EQ(Spare(run), 0);
}

TEST(TrainsTest, TheLineRewardAddsLinesUpToTheCityLimit) {
    CityRun run(Quiet(3, 1));
    run.Start();
    // The level lists one colour for each line the city can have, so their number is the limit.
    const size_t allowed = run.level->Lines.size();
    // Stops one line short of the limit. Each reward up to there returns true, meaning that a
    // further one can still be offered.
    while (run.controller->Lines().size() + 1 < allowed)
        EXPECT_TRUE(run.controller->OnLineUpgrade());
    // This call adds its line as well, and false says only that none can follow. Were the limit 5,
    // the step from 3 to 4 would give true and the step from 4 to 5 false.
    EXPECT_FALSE(run.controller->OnLineUpgrade()) << "the last one: withdraw the choice";
    EXPECT_EQ(run.controller->Lines().size(), allowed);
    // A new line takes the level's colour at its own index.
    EXPECT_EQ(LineOf(run, allowed - 1).Color(), run.level->Lines[allowed - 1]);
    // At the limit the call gives false again and this time adds nothing.
    EXPECT_FALSE(run.controller->OnLineUpgrade());
    EXPECT_EQ(run.controller->Lines().size(), allowed);
    run.controller->OnStationUpgrade();
    EXPECT_EQ(run.controller->StationsUpgrade(), 1);
}

// Counters edited to the largest number in a save must not wrap on the next reward.
TEST(TrainsTest, RewardsAtTheLargestCountStayThere) {
    CityRun run(Quiet(3, 1));
    run.Start();
    // Adding 1 to INT32_MAX overflows a signed number, which is undefined in C++, so the counters
    // must stop at that value and not go on counting.
    run.controller->SetLocomotivesMax(INT32_MAX);
    run.controller->SetStationsUpgrade(INT32_MAX);
    run.controller->OnLocomotiveUpgrade();
    run.controller->OnStationUpgrade();
    EXPECT_EQ(run.controller->LocomotivesMax(), INT32_MAX);
    EXPECT_EQ(run.controller->StationsUpgrade(), INT32_MAX);
}

// Two lines with trains and passengers aboard, quit in the middle of legs.
std::string PlayedGameWithTrains() {
    // Three trains are allowed and two lines drawn, so one spare is in the save too. Passengers
    // come every half second, to have some aboard by the time of quitting.
    CityRun run(Quiet(6, 3, 0.5f));
    run.Start();
    run.DrawLine({0, 1, 2});
    run.DrawLine({3, 4, 5});
    run.Run(7.3f);
    run.Quit();
    return run.store.Progress().value_or("");
}

// Gives an empty game if the text has none, so callers assert the sizes they rely on before
// indexing.
GameState SavedGame(const std::string& text) {
    ProgressRecord record;
    EXPECT_TRUE(FromJson(text, record));
    return record._savedGame.value_or(GameState{});
}

// Replaces the game only; the score and the other members stay as they are in `text`.
std::string WithGame(const std::string& text, const GameState& game) {
    ProgressRecord record;
    EXPECT_TRUE(FromJson(text, record));
    record._savedGame = game;
    return ToJson(record);
}

TEST(TrainsTest, ALinkBentTheOtherWayUnderATrainKeepsTheOldWayUntilItArrives) {
    CityRun run(Quiet(4, 1));
    run.Start();
    // Drawn from station 2 so that the first leg is the link from 2 to 0, which must have a bend;
    // the assertion on three points below holds this choice to account.
    run.DrawLine({2, 0, 1});
    Line& line = LineOf(run, 0);
    ASSERT_EQ(line.Stations().size(), 3u);
    Locomotive& train = *line.Locomotives()[0];
    Station* from = line.Stations()[0];
    Station* to = line.Stations()[1];
    ASSERT_EQ(train.NextStation(), to) << "on its first leg";
    run.Run(0.25f);
    // The way as it runs now, from station to bend to station. It is kept for comparison, since
    // asking again after the edit gives the new way.
    const std::vector<Vec3> before =
        LinePositionsGenerator::GetPositions(*from, *to, line, ConnectionType::Normal);
    ASSERT_EQ(before.size(), 3u) << "the link has a bend to turn over";

    // The finger takes the link and goes round to where the bend would be the
    // other way (the fourth corner of the parallelogram), a little beyond.
    auto grab = LinkGrabPoint(run.engine.Physics(), line, 0);
    ASSERT_TRUE(grab);
    const Vec2 mid = Lerp(from->Position().XY(), to->Position().XY(), 0.5f);
    // The two stations, the bend and this point form a parallelogram. With stations at (0, 0) and
    // (4, 2) and the bend at (2, 0) it is (2, 2).
    const Vec2 other = from->Position().XY() + to->Position().XY() - before[1].XY();
    // The finger ends a fifth beyond that corner, as seen from the middle of the link. In the same
    // example the middle is (2, 1) and the end (2, 2.2), clearly on the other side.
    run.Swipe({*grab, mid, other + (other - mid) * 0.2f});
    const std::vector<Vec3> after =
        LinePositionsGenerator::GetPositions(*from, *to, line, ConnectionType::Normal);
    ASSERT_NE(after[1], before[1]) << "re-routed";
    // The stations are unchanged, yet the old way counts as a pending removal, because a train is
    // still on it.
    EXPECT_EQ(line.TempSections().size(), 1u);
    EXPECT_GT(line.Renderer()->TempSectionCount(), 0u) << "the old way stays drawn";
    EXPECT_EQ(train.NextStation(), to);

    ASSERT_TRUE(run.RunUntil(25, [&] {
        // Arrival ends the wait before the other checks, since the old way may be let go in that
        // same frame.
        if (train.CurrentStation() == to) return true;
        EXPECT_GT(line.Renderer()->TempSectionCount(), 0u);
        // Measured against the points taken before the edit, so a train that jumped over to the
        // new bend would be caught in any frame on the way.
        EXPECT_LT(DistanceToPolyline(train.GetObject().Position().XY(), before), 0.01f) << "on the old way";
        return false;
    })) << "it finished the old way";
    EXPECT_EQ(line.Renderer()->TempSectionCount(), 0u);
    EXPECT_TRUE(line.TempSections().empty());
}

TEST(TrainsTest, AWayTwoTrainsNeedStaysDrawnUntilTheSecondHasPassed) {
    CityRun run(Quiet(4, 2));
    run.Start();
    run.DrawLine({0, 1, 2});
    Line& line = LineOf(run, 0);
    Locomotive& first = *line.Locomotives()[0];
    Station* middle = line.Stations()[1];
    Station* last = line.Stations()[2];
    // The first train has to be on the second leg before the other is placed, so that both are on
    // the link that is taken out.
    ASSERT_TRUE(run.RunUntil(25, [&] { return first.NextStation() == last; }));
    // A second train right behind it on the same leg.
    Locomotive* second = run.controller->OnLocomotiveDrop(middle, &line);
    ASSERT_NE(second, nullptr);
    // Placed on the middle station it heads for the last one, the same way as the first and a
    // little behind.
    ASSERT_EQ(second->NextStation(), last);
    run.Run(0.25f);

    auto grab = MarkerGrabPoint(run.engine.Physics(), line, 1);
    ASSERT_TRUE(grab);
    run.Swipe({*grab, last->Position().XY(), middle->Position().XY()});
    ASSERT_EQ(line.Stations().size(), 2u);
    // The first comes back to the middle station first; the way stays drawn
    // for the second, and goes when the second is back too.
    ASSERT_TRUE(
        run.RunUntil(50, [&] { return first.CurrentStation() == middle && first.NextStation() != last; }));
    // On its way out its current station would still be the middle one. That it is another shows
    // it has turned at the last station and is coming back.
    ASSERT_NE(second->CurrentStation(), middle) << "the second is still on the kept way";
    EXPECT_GT(line.Renderer()->TempSectionCount(), 0u);
    ASSERT_TRUE(run.RunUntil(50, [&] { return second->CurrentStation() == middle; }));
    EXPECT_EQ(line.Renderer()->TempSectionCount(), 0u);
    // Both trains stay on the line: losing the station cost neither of them its place.
    EXPECT_EQ(line.Locomotives().size(), 2u);
}

// The last station is taken off under two trains heading for it, the second
// a slow one far behind. The first comes back to the line and lets the kept
// way go; a save then still knows where the second goes from there, and both
// run on after the resume.
TEST(TrainsTest, TwoTrainsOnAKeptWayBothSurviveQuittingAndResuming) {
    std::string text;
    {
        CityRun run(Quiet(4, 2));
        run.Start();
        run.DrawLine({0, 1, 2});
        Line& line = LineOf(run, 0);
        Locomotive& first = *line.Locomotives()[0];
        Station* middle = line.Stations()[1];
        Station* last = line.Stations()[2];
        ASSERT_TRUE(run.RunUntil(25, [&] { return first.NextStation() == last; }));
        Locomotive* second = run.controller->OnLocomotiveDrop(middle, &line);
        ASSERT_NE(second, nullptr);
        // Slow enough to be still on its way out when the first has been to the last station and
        // back. It is then put on the station again, so that the leg begins at the new speed.
        second->Speed = 0.3f;
        second->ReplaceToStation(*middle, line);
        ASSERT_EQ(second->NextStation(), last);
        run.Run(0.25f);

        auto grab = MarkerGrabPoint(run.engine.Physics(), line, 1);
        ASSERT_TRUE(grab);
        run.Swipe({*grab, last->Position().XY(), middle->Position().XY()});
        ASSERT_EQ(line.Stations().size(), 2u);
        // The current station alone would not do: it is the middle one on the way out as well.
        // Only with a next station other than the last is the first train really back.
        ASSERT_TRUE(run.RunUntil(
            50, [&] { return first.CurrentStation() == middle && first.NextStation() != last; }));
        // With the kept way gone, the line no longer says where the second train goes after the
        // last station, so the save has to carry that with the train.
        ASSERT_TRUE(line.TempSections().empty()) << "the first let the kept way go";
        ASSERT_EQ(second->CurrentStation(), middle);
        ASSERT_EQ(second->NextStation(), last) << "the second is still on its way out";
        run.Quit();
        text = run.store.Progress().value_or("");
    }
    CityRun run({}, text);
    run.Start();
    Line& line = LineOf(run, 0);
    ASSERT_EQ(line.Locomotives().size(), 2u);
    const Station* middle = line.Stations()[1];
    // The pointers of the first run mean nothing in this one, so the second train is recognised by
    // heading for a station that is not on the line.
    auto offLine = [&](const Locomotive* t) {
        return std::find(line.Stations().begin(), line.Stations().end(), t->NextStation()) ==
               line.Stations().end();
    };
    const Locomotive* second = offLine(line.Locomotives()[0]) ? line.Locomotives()[0] : line.Locomotives()[1];
    // The choice above falls to the other train without testing it, so it is confirmed here.
    ASSERT_TRUE(offLine(second));
    // Two waits, since the train begins with the middle station as its current one: first until it
    // has reached the last station, then until it is back. Each also ends if a train is dropped,
    // and asks for the number of trains first, so that `second` is not followed once it may be
    // gone.
    run.RunUntil(50, [&] { return line.Locomotives().size() != 2 || second->CurrentStation() != middle; });
    run.RunUntil(50, [&] { return line.Locomotives().size() != 2 || second->CurrentStation() == middle; });
    ASSERT_EQ(line.Locomotives().size(), 2u) << "the second was told its way back";
    EXPECT_EQ(second->CurrentStation(), middle);
}

// Quit while the train travels a link already taken out: on resume the way is
// drawn again, the train finishes it, and the pending removal completes.
TEST(TrainsTest, AWayKeptForATrainSurvivesQuittingAndResuming) {
    std::string text;
    {
        CityRun run(Quiet(4, 1));
        run.Start();
        run.DrawLine({0, 1, 2});
        Line& line = LineOf(run, 0);
        Locomotive& train = *line.Locomotives()[0];
        Station* last = line.Stations()[2];
        ASSERT_TRUE(run.RunUntil(25, [&] { return train.NextStation() == last; }));
        run.Run(0.25f);
        auto grab = MarkerGrabPoint(run.engine.Physics(), line, 1);
        ASSERT_TRUE(grab);
        // The train is already on the link to the last station, so taking that station off leaves
        // the link as a kept way instead of removing it at once.
        run.Swipe({*grab, last->Position().XY(), line.Stations()[1]->Position().XY()});
        ASSERT_EQ(line.Stations().size(), 2u);
        // The removal must still be pending when the game is quit, or there would be nothing to
        // bring back.
        ASSERT_EQ(line.TempSections().size(), 1u);
        run.Quit();
        text = run.store.Progress().value_or("");
    }
    const GameState saved = SavedGame(text);
    // Checked in the text itself, so that a failure below can be put down to resuming and not to
    // saving.
    ASSERT_EQ(saved.lines[0].locomotives.size(), 1u);
    ASSERT_EQ(saved.lines[0].tempSections.size(), 1u);

    CityRun run({}, text);
    run.Start();
    Line& line = LineOf(run, 0);
    ASSERT_EQ(line.Locomotives().size(), 1u) << "the train on a removed link is not a damaged one";
    // Compared before any frame has run, so the train must stand exactly where it was saved, with
    // its path, passengers and stations.
    EXPECT_EQ(run.controller->GetGameState().lines[0].locomotives, saved.lines[0].locomotives);
    EXPECT_GT(line.Renderer()->TempSectionCount(), 0u) << "its way is drawn again";
    const Station* middle = line.Stations()[1];
    const Locomotive& train = *line.Locomotives()[0];
    // The train resumes on its way out, with the middle station still its current one, so it has
    // to be seen leaving before its return can be waited for.
    ASSERT_TRUE(run.RunUntil(25, [&] { return train.CurrentStation() != middle; }));
    ASSERT_TRUE(run.RunUntil(25, [&] { return train.CurrentStation() == middle; }))
        << "back along the kept way";
    EXPECT_EQ(line.Renderer()->TempSectionCount(), 0u);
    EXPECT_TRUE(line.TempSections().empty());
}

// Two trains heading for the middle station from both ends when it is taken
// off: each goes on along the kept way to the far end. The first to get there
// lets the kept way go while the other is still travelling from the station
// that left; a save then still resumes that train.
TEST(TrainsTest, ATrainOnAWayAnotherTrainLetGoSurvivesQuittingAndResuming) {
    std::string text;
    // Kept outside the scope like the text, because the first run is gone when the numbers are
    // compared.
    size_t running = 0;
    {
        CityRun run(Quiet(4, 2));
        run.Start();
        run.DrawLine({0, 1, 2});
        Line& line = LineOf(run, 0);
        ASSERT_EQ(line.Stations().size(), 3u);
        Station* middle = line.Stations()[1];
        Locomotive& first = *line.Locomotives()[0];
        run.Run(0.5f); // so that the two do not reach the ends together
        // Placed at the far end, so it travels towards the middle station against the first train.
        Locomotive* second = run.controller->OnLocomotiveDrop(line.Stations()[2], &line);
        ASSERT_NE(second, nullptr);
        ASSERT_EQ(first.NextStation(), middle);
        ASSERT_EQ(second->NextStation(), middle);

        // The first link is pulled onto the middle station and rests there: it
        // is taken off.
        auto grab = LinkGrabPoint(run.engine.Physics(), line, 0);
        ASSERT_TRUE(grab);
        // The finger is fed by hand here and not through `Swipe`, because it has to rest on a
        // station for some frames; so the threshold is set by hand too.
        run.engine.Input().SetDragThreshold(0.1f);
        auto feed = [&](PointerSample::Phase phase, Vec2 p) {
            run.engine.Input().Feed({phase, p});
            run.engine.Step(kFrame);
        };
        feed(PointerSample::Phase::Down, *grab);
        feed(PointerSample::Phase::Move, Lerp(*grab, middle->Position().XY(), 0.5f));
        // Four frames at the same point make up the rest on the station that takes it off the
        // line.
        for (int i = 0; i < 4; ++i)
            feed(PointerSample::Phase::Move, middle->Position().XY());
        // The finger is then led away and lifted beside the station, so the drag does not end on
        // the station it has just taken off.
        feed(PointerSample::Phase::Move, middle->Position().XY() + Vec2{0.3f, 1.5f});
        feed(PointerSample::Phase::Up, middle->Position().XY() + Vec2{0.3f, 1.5f});
        ASSERT_EQ(line.Stations().size(), 2u) << "the middle station is off";
        ASSERT_EQ(first.NextStation(), middle) << "both legs go on";
        ASSERT_EQ(second->NextStation(), middle);

        // Run until one is back on the line while the other still travels from
        // the middle station.
        auto fromMiddle = [&](const Locomotive& t) { return t.CurrentStation() == middle; };
        ASSERT_TRUE(run.RunUntil(50, [&] {
            // Either train may be the first to get through, so both cases are asked. The one back
            // on the line must not be heading for the middle station either, which rules out the
            // time before it had been there.
            return (fromMiddle(first) && !fromMiddle(*second) && second->NextStation() != middle) ||
                   (fromMiddle(*second) && !fromMiddle(first) && first.NextStation() != middle);
        }));
        EXPECT_TRUE(line.TempSections().empty()) << "the kept way was let go";
        running = run.controller->Locomotives().size();
        ASSERT_EQ(running, 2u);
        run.Quit();
        text = run.store.Progress().value_or("");
    }
    CityRun run({}, text);
    run.Start();
    // Counted for the controller and for the line, so a train left in only one of the two lists
    // would show.
    EXPECT_EQ(run.controller->Locomotives().size(), running);
    EXPECT_EQ(LineOf(run, 0).Locomotives().size(), running);
}

TEST(TrainsTest, QuittingAndResumingKeepsEveryTrain) {
    const std::string text = PlayedGameWithTrains();
    const GameState saved = SavedGame(text);
    // Three lines although two were drawn: the unused one is saved as well, and the trains below
    // are counted over all of them.
    ASSERT_EQ(saved.lines.size(), 3u);
    size_t trains = 0, aboard = 0;
    for (const LineState& l : saved.lines) {
        trains += l.locomotives.size();
        for (const LocomotiveState& t : l.locomotives) {
            aboard += t.passengers.size();
            EXPECT_EQ(t.position.z, 0.0f) << "in the map's plane";
            EXPECT_EQ(t.position, t.anchoredPosition);
            // A path needs at least its two end points for a train to travel on.
            EXPECT_GE(t.path.size(), 2u);
        }
    }
    ASSERT_EQ(trains, 2u);
    // Somebody must be aboard, or the comparison after the resume would say nothing about
    // passengers.
    EXPECT_GT(aboard, 0u);

    CityRun run({}, text);
    run.Start();
    // Taken right after the start and before the first frame, so any difference comes from saving
    // and loading and not from the trains moving on.
    const GameState resumed = run.controller->GetGameState();
    for (size_t i = 0; i < saved.lines.size(); ++i)
        EXPECT_EQ(resumed.lines[i].locomotives, saved.lines[i].locomotives) << "line " << i;
    // Three allowed less the two resumed leaves one, so resumed trains are taken from the stock
    // and do not come on top of it.
    EXPECT_EQ(Spare(run), saved.locomotivesMax - 2);
    EXPECT_EQ(run.controller->Locomotives().size(), 2u);
}

TEST(TrainsTest, ADamagedSavedTrainIsDroppedAloneWithItsLineAndNumberNamed) {
    const std::string text = PlayedGameWithTrains();
    const GameState saved = SavedGame(text);
    ASSERT_EQ(saved.lines[0].locomotives.size(), 1u);
    // (Numbers that are not finite are written as null and read back as 0.)
    struct Damage {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*spoil)(LocomotiveState&);
        // Part of the message the log must hold, often with the wrong number in it, so that a
        // train dropped for some other reason does not pass.
        const char* named;
    } damages[] = {
        {"unknown station", [](LocomotiveState& t) { t.currentStationId = 77; }, "currentStationId 77"},
        {"station of another line", [](LocomotiveState& t) { t.currentStationId = 4; }, "not on the line"},
        {"next station not a neighbour", [](LocomotiveState& t) { t.nextStationID = t.currentStationId; },
         "not a neighbour"},
        {"no next station", [](LocomotiveState& t) { t.nextStationID = -1; }, "nextStationID -1"},
        {"path far off", [](LocomotiveState& t) { t.path[1].x = -1e30f; }, "path[1]"},
        {"path too long", [](LocomotiveState& t) { t.path.resize(9); }, "path has 9 points"},
        {"position far off", [](LocomotiveState& t) { t.position.y = 1e30f; }, "position"},
        {"capacity", [](LocomotiveState& t) { t.maxPassengers = 100000; }, "maxPassengers"},
        {"passengers beyond capacity", [](LocomotiveState& t) { t.passengers.assign(10, 0); },
         "passengers holds 10"},
        {"passenger kind", [](LocomotiveState& t) { t.passengers = {9}; }, "passengers[0] 9"},
        {"snapshot station",
         [](LocomotiveState& t) {
             // Station 0 exists and 55 does not, as there are only six, so the fault is at index 1
             // of the list.
             t.stations = {0, 55};
         },
         "stations[1] 55"},
    };
    for (const Damage& d : damages) {
        GameState game = saved;
        d.spoil(game.lines[0].locomotives[0]);
        ::testing::internal::CaptureStderr();
        {
            const std::string stored = WithGame(text, game);
            CityRun run({}, stored);
            run.Start();
            // Fetched right after the start, since the train is dropped while loading. It also
            // closes the capture before the next row opens one.
            const std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find("saved line 0, train 0 dropped"), std::string::npos) << d.what << "\n" << log;
            EXPECT_NE(log.find(d.named), std::string::npos) << d.what << "\n" << log;
            // The whole text must match, with the damaged train still in it, although the game
            // itself goes on without that train.
            EXPECT_EQ(run.store.GetString(UserProgress::CorruptSaveName), stored)
                << d.what << ": the text as saved is kept aside";
            EXPECT_TRUE(LineOf(run, 0).Locomotives().empty()) << d.what;
            EXPECT_EQ(LineOf(run, 1).Locomotives().size(), 1u) << d.what << ": the other train runs";
            // Three allowed and one running leaves two: a dropped train must not go on taking up a
            // place.
            EXPECT_EQ(Spare(run), saved.locomotivesMax - 1) << d.what << ": its place is back in the stock";
            EXPECT_EQ(run.controller->Stations().size(), saved.stations.size()) << d.what;
            // The game has to play on for a second with an empty line beside a served one.
            run.Run(1);
        }
    }
}

} // namespace
} // namespace octo
