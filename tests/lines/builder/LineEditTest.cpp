// Which edit the builder runs during each gesture, what it carries, and that
// every gesture leaves the builder idle once the finger lifts.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "lines/builder/BuilderWorld.h"

namespace octo {
namespace {

using testing::BuilderWorld;
using testing::NetworkFaults;

// A(0) B(1) C(2) D(3) in a row as one line, S(4) below between B and C.
struct RowOfFour : BuilderWorld {
    // Stations are added in index order, so A to D are 0 to 3 and S is 4; the cases below rely on
    // these numbers.
    RowOfFour() {
        for (float x : {0.0f, 4.0f, 8.0f, 12.0f})
            AddStation(x, 0);
        AddStation(6, -4);
        Frames(2);
        // The fifth point lies in open ground away from every station, so the drag ends beyond D
        // rather than on it.
        Drag({At(0), At(1), At(2), At(3), {4, 7}});
    }
};

TEST(LineEdit, EachGestureRunsItsKindOfEditAndEndsIdle) {
    struct Case {
        const char* name;
        std::function<void(RowOfFour&)> begin;
        size_t kind; // index in LineEdit
        size_t line;
        // Index into the world's stations, not into the line: 4 is S, 3 is D.
        int movingEnd;
        int32_t position;
        Direction direction;
    };
    const std::vector<Case> cases = {
        {"a drag out of a station off the line",
         [](RowOfFour& w) {
             w.Begin(w.At(4));
             w.MoveTo({6, -7});
         },
         1, 1, 4, 0, Direction::Forward},
        {"the first end's marker",
         [](RowOfFour& w) {
             w.Begin(w.Marker(0, 0));
             w.MoveTo({-2, 2});
         },
         2, 0, 0, 0, Direction::Back},
        {"the last end's marker",
         [](RowOfFour& w) {
             w.Begin(w.Marker(0, 1));
             w.MoveTo({14, 2});
         },
         2, 0, 3, 3, Direction::Forward},
        {"a drawn link",
         [](RowOfFour& w) {
             w.Begin(w.Link(0, 1));
             w.MoveTo({6, -2});
         },
         3, 0, 1, 1, Direction::Forward},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, because a gesture may change the line the next case expects
        // to find whole.
        RowOfFour w;
        ASSERT_TRUE(std::holds_alternative<line_edit::Idle>(w.Builder().Edit())) << c.name;
        c.begin(w);
        const LineEdit& edit = w.Builder().Edit();
        // The state is checked while the finger is still down; Release below ends the edit.
        EXPECT_EQ(edit.index(), c.kind) << c.name;
        EXPECT_EQ(w.Builder().CurrentLine(), &w.LineAt(c.line)) << c.name;
        EXPECT_EQ(w.Builder().CurrentStation(), w.Stations()[static_cast<size_t>(c.movingEnd)]) << c.name;
        EXPECT_EQ(w.Builder().DraggingPosition(), c.position) << c.name;
        EXPECT_EQ(w.Builder().CurrentDirection(), c.direction) << c.name;
        // Only the two marker cases hold this alternative; for the others get_if gives null and
        // the check is skipped.
        if (const auto* end = std::get_if<line_edit::FromEnd>(&edit)) {
            EXPECT_NE(end->pointer, nullptr) << c.name << ": a held marker is polled";
        }
        w.Release();
        EXPECT_TRUE(std::holds_alternative<line_edit::Idle>(w.Builder().Edit())) << c.name;
        EXPECT_EQ(w.Builder().CurrentLine(), nullptr) << c.name;
        EXPECT_EQ(NetworkFaults(w), "") << c.name;
    }
}

TEST(LineEdit, ClearingALineWhileAnotherIsDrawnEndsThatDrawingFirst) {
    RowOfFour w;
    Line& row = w.LineAt(0);
    // Taken once the row exists, so its own drawing is not part of the difference counted below.
    const int built = w.Built;
    w.Begin(w.At(4));
    w.MoveTo({6, -7});
    ASSERT_EQ(w.Builder().CurrentLine(), &w.LineAt(1));
    w.Builder().RemoveLine(row);
    EXPECT_TRUE(std::holds_alternative<line_edit::Idle>(w.Builder().Edit()));
    EXPECT_TRUE(row.Stations().empty());
    EXPECT_TRUE(w.LineAt(1).Stations().empty()) << "a line of one station is not kept";
    // Two announcements are expected, one for the cleared row and one for the interrupted drawing;
    // a third would mean one of them was reported twice.
    EXPECT_EQ(w.Built, built + 2) << "each line announced once";
    // The finger lifts after its edit has already ended, and this late release must leave the
    // network consistent too.
    w.Release();
    EXPECT_EQ(NetworkFaults(w), "");
}

} // namespace
} // namespace octo
