/*
 * Feeds pointer samples through the engine's input and checks which segment events a line renderer
 * raises, in what order and with which link index. The fixture subscribes a recorder to the
 * renderer's events; Frame feeds samples and steps the engine, and Take hands over what was
 * recorded since the last call. Index 0 is the A-B link, 1 is B-C, and -1 means that no direct
 * section was found. The last test listens to a line ending's own events instead and expects the
 * renderer to stay out of that drag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawWorld.h"
#include "lines/draw/LineEnding.h"
#include "platform/input/InputSystem.h"

namespace octo {
namespace {

using testing::DrawWorld;
using Phase = PointerSample::Phase;

// Copy of the event fields worth comparing, taken inside the callback, so a whole sequence can be
// checked with one equality. Pointers are reduced to flags because their addresses are not known
// in advance.
struct Seen {
    std::string event;
    int32_t index;
    bool fromThisRenderer;
    bool hasPointer;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest prints mismatched sequences through this operator. The two flags are mentioned when
// they are false, the unexpected case.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << s.event << "(" << s.index << (s.fromThisRenderer ? "" : ", other renderer")
              << (s.hasPointer ? "" : ", no pointer") << ")";
}

// A line A - B - C along y = 0 (A-B from x 0 to 4, B-C from 4 to 10), fed
// with real pointer samples. Screen equals world; drags start at once.
class SegmentEvents : public ::testing::Test {
protected:
    SegmentEvents() {
        w.line.SetStations({&a, &b, &c});
        w.Link(a, b);
        w.Link(b, c);
        R().SetSection(a, b, 0, -1);
        R().SetSection(b, c, 1, -2);
        w.GetEngine().Input().SetDragThreshold(0.1f);
        // The outer call fixes the event name and returns the handler. The name is copied into the
        // handler, because the outer call is long over when an event is raised.
        auto record = [this](const char* name) {
            return [this, name](SegmentEventData& d) {
                seen.push_back({name, d.SegmentIndex, d.LineRenderer == w.renderer, d.Pointer != nullptr});
            };
        };
        ids.push_back(R().SegmentBeginDrag.Subscribe(record("begin")));
        ids.push_back(R().SegmentDrag.Subscribe(record("drag")));
        ids.push_back(R().SegmentEndDrag.Subscribe(record("end")));
        ids.push_back(R().SegmentDrop.Subscribe(record("drop")));
        ids.push_back(R().SegmentPointerEnter.Subscribe(record("enter")));
        ids.push_back(R().SegmentPointerExit.Subscribe(record("exit")));
        // Parks the pointer far from the line and drops whatever that raised, so the first move
        // onto a link in a test yields a fresh enter.
        Frame({Move(-50, -50)});
        seen.clear();
    }
    LineRenderer& R() { return *w.renderer; }
    static PointerSample Down(float x, float y) { return {Phase::Down, {x, y}}; }
    static PointerSample Move(float x, float y) { return {Phase::Move, {x, y}}; }
    static PointerSample Up(float x, float y) { return {Phase::Up, {x, y}}; }
    void Frame(const std::vector<PointerSample>& samples) {
        for (const auto& s : samples)
            w.GetEngine().Input().Feed(s);
        // The samples of one call share a single step, so a whole gesture can be played within one
        // frame.
        w.GetEngine().Step(1 / 60.f);
    }
    std::vector<Seen> Take() {
        std::vector<Seen> out;
        out.swap(seen);
        return out;
    }

    // Must stay ahead of the station references: members are initialized in declaration order, and
    // the stations are added to this world.
    DrawWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(4, 0);
    Station& c = w.AddStation(10, 0);
    std::vector<Seen> seen;
    std::vector<Subscription> ids;
};

TEST_F(SegmentEvents, DragOnALinkReportsThatLinkThroughout) {
    Frame({Move(7, 0)});
    EXPECT_EQ(Take(), (std::vector<Seen>{{"enter", 1, true, true}}));
    Frame({Down(7, 0)});
    Frame({Move(7, 1)});
    // The pointer is well off the link by now, yet the drag keeps reporting the index it began
    // with.
    Frame({Move(6, 3)});
    // End drag looks up the object the drag is delivered to: the renderer
    // itself, which no section holds (the builder does not read it).
    Frame({Up(6, 3)});
    std::vector<Seen> got = Take();
    // Leaving the piece happens somewhere in the drag; only the drag's own order matters here.
    std::erase_if(got, [](const Seen& s) { return s.event == "exit"; });
    EXPECT_EQ(got, (std::vector<Seen>{{"begin", 1, true, true},
                                      {"drag", 1, true, true},
                                      {"drag", 1, true, true},
                                      {"end", -1, true, true}}));
}

// The pointer leaves link 1 but the exit event carries 0, so a handler cannot use that index to
// tell which link was left.
TEST_F(SegmentEvents, LeavingTheLineAlwaysCarriesIndexZero) {
    Frame({Move(8, 0)});
    Frame({Move(8, 5)});
    EXPECT_EQ(Take(), (std::vector<Seen>{{"enter", 1, true, true}, {"exit", 0, true, true}}));
}

TEST_F(SegmentEvents, DropOnALinkEndsThePreviewAndNamesTheLinkUnderThePointer) {
    const Vec3 finger{2, 3, 0};
    // Both stations get a route to the finger because the preview consists of two temporary
    // sections, one from each end.
    a.Handler().SetRouteToPosition(w.line, finger, &b);
    b.Handler().SetRouteToPosition(w.line, finger, &a);
    R().SetDragSection(a, b, finger, 0, -3);
    ASSERT_EQ(R().TempSectionCount(), 2u);

    // The press at x 8 is on B-C and the release at x 2 on A-B, hence begin and drag carry 1 while
    // drop carries 0. Drop arrives before end.
    Frame({Move(8, 0), Down(8, 0), Move(6, 0), Move(2, 0), Up(2, 0)});
    std::vector<Seen> got = Take();
    std::erase_if(got, [](const Seen& s) { return s.event == "enter" || s.event == "exit"; });
    EXPECT_EQ(got, (std::vector<Seen>{{"begin", 1, true, true},
                                      {"drag", 1, true, true},
                                      {"drag", 1, true, true},
                                      {"drop", 0, true, true},
                                      {"end", -1, true, true}}));
    EXPECT_EQ(R().TempSectionCount(), 0u);
}

TEST_F(SegmentEvents, PiecesOutsideTheDirectLayerReportMinusOne) {
    Station& d = w.AddStation(0, -6);
    d.Handler().SetRouteToPosition(w.line, {6, -6, 0}, nullptr);
    // This section runs from a station to a bare position, so its bar, spanning x 0 to 6 at y -6,
    // can be hit but has no direct index.
    R().SetDragSection(d, {6, -6, 0}, -5);
    Frame({Move(3, -6)});
    EXPECT_EQ(Take(), (std::vector<Seen>{{"enter", -1, true, true}}));
}

TEST_F(SegmentEvents, MarkerDragsGoToTheMarkerNotTheRenderer) {
    LineEnding& m = R().CreateLineEnding(w.line, c, 2, -9); // sticks out to the right of C
    std::vector<std::string> log;
    // A suffix is added when the sender is not m or the pointer is not dragging, so the bare names
    // expected below confirm both.
    auto note = [&](const char* name) {
        return [&log, &m, name](LineEnding& e, PointerEvent& p) {
            log.push_back(std::string(name) + (&e == &m ? "" : " other") + (p.dragging ? "" : " idle"));
        };
    };
    const Subscription ids3[] = {m.BeginDrag.Subscribe(note("begin")), m.Drag.Subscribe(note("drag")),
                                 m.EndDrag.Subscribe(note("end"))};
    // x 10.5 lies past the end of B-C at 10, so the marker is what gets hit.
    Frame({Move(10.5f, 0)});
    Frame({Down(10.5f, 0)});
    Frame({Move(12, 0)});
    Frame({Up(12, 0)});
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag", "end"}));
    std::vector<Seen> got = Take();
    std::erase_if(got, [](const Seen& s) { return s.event == "enter" || s.event == "exit"; });
    EXPECT_TRUE(got.empty()) << got.size() << " segment events from a marker drag";
}

} // namespace
} // namespace octo
