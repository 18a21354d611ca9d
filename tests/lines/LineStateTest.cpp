// Saving and restoring a line's stations and pending removals.
#include <gtest/gtest.h>

#include <vector>

#include "lines/Line.h"
#include "stations/StationWorld.h"

namespace octo {
namespace {

using testing::StationWorld;

// A line with no stations still saves its type and colour. Both station lists come out empty, with
// no placeholder entry for a missing station.
TEST(LineState, FreeLineSavesEmptyArrays) {
    Line line(2, {0.25f, 0.5f, 0.75f, 1});
    const LineState s = line.GetState();
    EXPECT_EQ(s.lineType, 2);
    EXPECT_EQ(s.color, (Rgba{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(s.stations.empty());
    EXPECT_TRUE(s.tempSections.empty());
}

TEST(LineState, ClosedLoopAndTempSectionsRoundTrip) {
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(2, 0);
    Station& c = w.AddStation(2, 2);
    Station& d = w.AddStation(0, 2);
    Line line(1, {});
    line.SetCreated(true);
    line.SetStations({&a, &b, &c, &a});
    // Each record keeps its stations in the order given: d with c and a is saved as station 3 with
    // the list 2, 0, not sorted.
    line.AddTempSection(TempSection(&d, std::vector<Station*>{&c, &a}));
    line.AddTempSection(TempSection(&b, std::vector<Station*>{&c}));

    const LineState saved = line.GetState();
    EXPECT_EQ(saved.stations, (std::vector<int32_t>{0, 1, 2, 0})) << "the loop repeats its first station";
    ASSERT_EQ(saved.tempSections.size(), 2u);
    EXPECT_EQ(saved.tempSections[0].tempStation, 3);
    EXPECT_EQ(saved.tempSections[0].tempStations, (std::vector<int32_t>{2, 0}));

    Line restored(saved.lineType, saved.color);
    // Stations listed out of id order: lookup goes by id, not by position.
    const std::vector<Station*> all{&d, &c, &b, &a};
    EXPECT_EQ(restored.SetState(saved, all), "");
    EXPECT_EQ(restored.Stations(), (std::vector<Station*>{&a, &b, &c, &a}));
    ASSERT_EQ(restored.TempSections().size(), 2u);
    EXPECT_EQ(restored.TempSections()[0].tempStation, &d);
    EXPECT_EQ(restored.TempSections()[0].tempStations, (std::vector<Station*>{&c, &a}));
    EXPECT_EQ(restored.TempSections()[1].tempStation, &b);
    // The source line was marked created, yet restoring does not carry that over. Trains and end
    // markers are not brought back by SetState either, so a restored line has only its stations
    // and pending removals.
    EXPECT_FALSE(restored.Created());
    EXPECT_TRUE(restored.Locomotives().empty());
    EXPECT_TRUE(restored.LineEndings().empty());
    EXPECT_EQ(restored.GetState().stations, saved.stations);
}

// One bad id does not stop the load: both messages are gathered in a single returned text. The
// unknown id 9 is dropped from the route, so 0, 9 becomes just station 0. A pending removal is
// kept even when its own station is unknown: the pointer is then null, and saving it again writes
// -1.
TEST(LineState, UnknownStationIdsAreSkippedAndNamed) {
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    LineState saved;
    saved.lineType = 4;
    saved.stations = {0, 9};
    saved.tempSections.push_back({7, {0}});
    Line line;
    const std::string error = line.SetState(saved, w.Stations());
    EXPECT_NE(error.find("no station with id 9"), std::string::npos) << error;
    EXPECT_NE(error.find("no station with id 7"), std::string::npos) << error;
    EXPECT_EQ(line.Stations(), (std::vector<Station*>{&a}));
    ASSERT_EQ(line.TempSections().size(), 1u);
    EXPECT_EQ(line.TempSections()[0].tempStation, nullptr);
    EXPECT_EQ(line.GetState().tempSections[0].tempStation, -1);
}

} // namespace
} // namespace octo
