// The passenger route search, and the many-station form the trains use,
// which must answer exactly as the search does, also when kept from one
// departure to the next while the network changes under it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "stations/RouteDistances.h"
#include "trains/TrainWorld.h"

namespace octo {
namespace {

using testing::TrainWorld;

TEST(RouteSearchTest, CountsStationsToTheNearestPlaceServingTheKind) {
    TrainWorld w;
    Station& x = w.AddStation(0);
    Station& y = w.AddStation(0);
    Station& z = w.AddStation(0);
    Station& k = w.AddStation(2);
    Station& lonely = w.AddStation(0);
    Station& far1 = w.AddStation(1);
    Station& far2 = w.AddStation(2);
    w.AddLine({&x, &y, &z});
    w.AddLine({&z, &k});       // Z lies on a line calling at kind 2
    w.AddLine({&far1, &far2}); // another part of the network
    w.AddLine({&x, &y});       // a second line linking X and Y

    EXPECT_EQ(k.GetPath(nullptr, nullptr, 2), 1) << "of the kind";
    EXPECT_EQ(z.GetPath(nullptr, nullptr, 2), 1) << "on a line serving the kind";
    EXPECT_EQ(y.GetPath(nullptr, nullptr, 2), 2);
    EXPECT_EQ(x.GetPath(nullptr, nullptr, 2), 3);
    EXPECT_EQ(lonely.GetPath(nullptr, nullptr, 2), -1) << "no links";
    EXPECT_EQ(lonely.GetPath(nullptr, nullptr, 0), 1);
    EXPECT_EQ(x.GetPath(nullptr, nullptr, 1), -1) << "kind 1 only in the other part";
    EXPECT_EQ(far1.GetPath(nullptr, nullptr, 2), 1);
}

// Random networks of lines over random kinds: every station, every kind.
TEST(RouteSearchTest, ManyStationsAnswerExactlyAsTheSearch) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        TrainWorld w;
        const int count = 6 + static_cast<int>(rng() % 20);
        for (int i = 0; i < count; ++i)
            w.AddStation(static_cast<int32_t>(rng() % 3));
        // A few of kinds far beyond the level's, which the walk handles apart.
        for (int i = 0; i < count; i += 5)
            w.Stations()[static_cast<size_t>(i)]->StationModel::Init(i, 64 + i % 2, {}, 1);
        const int lines = 1 + static_cast<int>(rng() % 5);
        for (int l = 0; l < lines; ++l) {
            std::vector<Station*> stops;
            const int length = 2 + static_cast<int>(rng() % 5);
            for (int i = 0; i < length; ++i) {
                Station* s = w.Stations()[rng() % w.Stations().size()];
                if (std::find(stops.begin(), stops.end(), s) == stops.end()) stops.push_back(s);
            }
            if (stops.size() >= 2) w.AddLine(stops);
        }
        std::vector<const StationModel*> seeds(w.Stations().begin(), w.Stations().begin() + count / 2);
        RouteDistances distances(seeds);
        for (Station* s : w.Stations())
            for (int32_t kind : {0, 1, 2, 3, 64, 65})
                ASSERT_EQ(distances.Distance(*s, kind), s->GetPath(nullptr, nullptr, kind))
                    << "round " << round << ", station " << s->StationId() << ", kind " << kind;
    }
}

// Line A: S0, S1, S2 (all of kind 0); line B: S2, S3 (kind 2). S4 (kind 0)
// and S5 (kind 1) stand apart.
struct Network {
    TrainWorld w;
    Station& s0 = w.AddStation(0);
    Station& s1 = w.AddStation(0);
    Station& s2 = w.AddStation(0);
    Station& s3 = w.AddStation(2);
    Station& s4 = w.AddStation(0);
    Station& s5 = w.AddStation(1);
    Line& a = w.AddLine({&s0, &s1, &s2});
    Line& b = w.AddLine({&s2, &s3});

    static constexpr int32_t kinds = 3;

    std::vector<int32_t> Answers(RouteDistances& distances) const {
        std::vector<int32_t> all;
        for (Station* s : w.Stations())
            for (int32_t kind = 0; kind < kinds; ++kind)
                all.push_back(distances.Distance(*s, kind));
        return all;
    }
    std::vector<int32_t> Searched() const {
        std::vector<int32_t> all;
        for (Station* s : w.Stations())
            for (int32_t kind = 0; kind < kinds; ++kind)
                all.push_back(s->GetPath(nullptr, nullptr, kind));
        return all;
    }
    std::vector<const StationModel*> Seeds() const { return {w.Stations().begin(), w.Stations().end()}; }
};

// Every way the network changes makes the kept distances go: after each, the
// shared answers are the search's again, and differ from those before (so
// that keeping the old ones would be caught).
TEST(RouteSearchTest, SharedDistancesAreDroppedAtEveryChangeOfTheNetwork) {
    struct Case {
        const char* change;
        std::function<void(Network&)> apply;
    };
    const Case cases[] = {
        {"a link made", [](Network& n) { TrainWorld::Link(n.a, n.s4, n.s0); }},
        {"a link taken out",
         [](Network& n) {
             n.s1.Handler().ClearConnection(n.a, n.s2);
             n.s2.Handler().ClearConnection(n.a, n.s1);
         }},
        {"a line's links at a station taken out",
         [](Network& n) {
             n.s1.Handler().ClearAllConnections(n.a, n.s2);
             n.s2.Handler().ClearAllConnections(n.a, n.s1);
         }},
        {"every link of a line taken out",
         [](Network& n) {
             for (Station* s : {&n.s0, &n.s1, &n.s2})
                 s->Handler().ClearAllConnections(n.a);
         }},
        {"a station of another kind", [](Network& n) { n.s4.StationModel::Init(4, 2, {}, 1); }},
        {"a line calling at a station", [](Network& n) { n.s4.AddLine(n.b); }},
        {"a line no longer calling at a station", [](Network& n) { n.s2.EraseLine(n.b); }},
        {"a station put on a line", [](Network& n) { n.a.InsertStation(1, n.s5); }},
        {"a station added at a line's end", [](Network& n) { n.a.AppendStation(n.s5); }},
        {"a station taken off a line", [](Network& n) { n.b.RemoveStationAt(1); }},
        {"a line's stations replaced",
         [](Network& n) {
             n.b.SetStations({&n.s2, &n.s5});
         }},
        {"a line's stations cleared", [](Network& n) { n.b.ClearStations(); }},
    };
    for (const Case& c : cases) {
        Network n;
        const auto seeds = n.Seeds();
        RouteWalks walks;
        const std::vector<int32_t> before = n.Answers(*walks.For(seeds));
        ASSERT_EQ(before, n.Searched()) << c.change;
        c.apply(n);
        const std::vector<int32_t> searched = n.Searched();
        ASSERT_NE(searched, before) << c.change << ": the case must change some answer";
        EXPECT_EQ(n.Answers(*walks.For(seeds)), searched) << c.change;
    }
}

} // namespace
} // namespace octo
