// The passenger route search, and the many-station form the trains use,
// which must answer exactly as the search does.
#include <gtest/gtest.h>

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
            for (int32_t kind = 0; kind < 4; ++kind)
                ASSERT_EQ(distances.Distance(*s, kind), s->GetPath(nullptr, nullptr, kind))
                    << "round " << round << ", station " << s->StationId() << ", kind " << kind;
    }
}

} // namespace
} // namespace octo
