// Moving an object's local position along a polyline: arc-length progress,
// waypoint callbacks, the exact end point and look-ahead orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/PolylinePath.h"
#include "platform/tween/TweenClock.h"

namespace octo::test {
namespace {

float Wrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// Built by append: g++ 12 warns falsely (-Wrestrict) on "w" + std::to_string(i).
std::string WaypointName(int i) {
    return std::string("w").append(std::to_string(i));
}

struct TweenPath : ::testing::Test {
    TweenClock clock;
    ObjectSource objects;
    Object& train = objects.Make("train");
    std::vector<std::string> log;

    PathOptions Logging() {
        PathOptions options;
        options.onWaypoint = [this](int i) { log.push_back(WaypointName(i)); };
        return options;
    }
    TweenHandle Move(std::vector<Vec3> points, float duration, PathOptions options) {
        return clock.tweens.MoveAlongPath(train, std::move(points), duration, std::move(options))
            .OnComplete([this] { log.push_back("done"); });
    }
};

// Coordinates chosen so that interpolating onto the last point is not exact in float.
const std::vector<Vec3> kAwkward = {{0.1f, 0.2f, 0}, {0.7f, -1.3f, 0}, {2.9f, 3.3f, 0}, {5.55f, 0.1f, 0}};
const std::vector<std::string> kAllWaypoints = {"w0", "w1", "w2", "w3", "done"};

TEST_F(TweenPath, WaypointsInOrderThenCompletionExactlyOnTheLastPoint) {
    PathOptions options;
    options.ease = Ease::InOutSine;
    // Reached means the train is there: at most one frame's travel away (peak speed about 0.22 per frame).
    options.onWaypoint = [&](int i) {
        log.push_back(WaypointName(i));
        EXPECT_LT(Distance(train.LocalPosition(), kAwkward[i]), 0.25f) << "waypoint " << i;
    };
    TweenHandle h = Move(kAwkward, 1.3f, options);
    clock.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"w0"}));
    clock.Frames(120);
    EXPECT_EQ(log, kAllWaypoints);
    EXPECT_EQ(train.LocalPosition(), kAwkward.back());
    EXPECT_FALSE(clock.tweens.IsActive(h));
}

TEST_F(TweenPath, OneLongFrameStillReachesEveryWaypoint) {
    Move(kAwkward, 0.5f, Logging());
    clock.time.Advance(5);
    clock.tweens.Update();
    EXPECT_EQ(log, kAllWaypoints);
    EXPECT_EQ(train.LocalPosition(), kAwkward.back());
}

TEST_F(TweenPath, ProgressIsByArcLengthOverTheWholePath) {
    // Runs of length 1 and 9: halfway in time is 5 units along, well into the second run.
    const std::vector<Vec3> path = {{0, 0, 0}, {1, 0, 0}, {1, 9, 0}};
    struct Case {
        Ease ease;
        int frames;
        Vec3 expected;
    };
    const Case cases[] = {
        {Ease::Linear, 30, {1, 4, 0}},
        {Ease::Linear, 6, {1, 0, 0}},     // 0.1 s: the corner
        {Ease::InOutSine, 30, {1, 4, 0}}, // symmetric curve: halfway at half time
        {Ease::InOutSine, 15, {1, 10 * 0.5f * (1 - std::cos(kPi / 4)) - 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << ", frames " << c.frames);
        clock.tweens.KillAll();
        PathOptions options;
        options.ease = c.ease;
        clock.tweens.MoveAlongPath(train, path, 1, options);
        clock.Frames(c.frames);
        EXPECT_NEAR(train.LocalPosition().x, c.expected.x, 1e-4);
        EXPECT_NEAR(train.LocalPosition().y, c.expected.y, 1e-4);
    }
}

TEST_F(TweenPath, WaypointCallbackMayKillTheTween) {
    PathOptions options = Logging();
    TweenHandle h;
    options.onWaypoint = [&](int i) {
        log.push_back(WaypointName(i));
        if (i == 1) clock.tweens.Kill(h);
    };
    h = Move(kAwkward, 0.5f, options);
    clock.time.Advance(5);
    clock.tweens.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"w0", "w1"}));
    EXPECT_FALSE(clock.tweens.IsActive(h));
}

TEST_F(TweenPath, OrientationLooksAheadAlongTheTravel) {
    // East, then north, then west.
    const std::vector<Vec3> path = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    struct Case {
        Vec2 forward;
        int frames; // 12 frames per unit: the runs end at frames 24, 48 and 72
        float degrees;
    };
    const Case cases[] = {
        {{1, 0}, 6, 0},    {{1, 0}, 36, 90},
        {{1, 0}, 60, 180}, {{1, 0}, 72, 180}, // ended: keeps the last heading
        {{0, 1}, 6, -90},  {{0, 1}, 36, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "forward (" << c.forward.x << ", " << c.forward.y << "), frames " << c.frames);
        clock.tweens.KillAll();
        PathOptions options;
        options.orientToPath = true;
        options.forward = c.forward;
        clock.tweens.MoveAlongPath(train, path, 1.2f, options);
        clock.Frames(c.frames);
        EXPECT_NEAR(Wrap(train.LocalRotation().ZDegrees() - c.degrees), 0, 0.05);
    }
}

TEST_F(TweenPath, DegeneratePathsEndAtOnce) {
    Move({}, 1, Logging());
    clock.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    log.clear();
    Move({{4, 4, 0}}, 0, Logging());
    clock.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"w0", "done"}));
    EXPECT_EQ(train.LocalPosition(), (Vec3{4, 4, 0}));
}

TEST_F(TweenPath, DestroyedObjectEndsItsPathSilently) {
    TweenHandle h = Move(kAwkward, 1, Logging());
    clock.Frames(5); // short of the first corner
    objects.DestroyNow(train);
    clock.Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"w0"}));
    EXPECT_FALSE(clock.tweens.IsActive(h));
}

TEST(TweenPolylinePath, LengthAndPointsByArcLength) {
    PolylinePath path({{0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    EXPECT_FLOAT_EQ(path.Length(), 7);
    EXPECT_FLOAT_EQ(PathLength(path.Points()), 7);
    EXPECT_EQ(path.PointAt(-1), (Vec3{0, 0, 0}));
    EXPECT_EQ(path.PointAt(3.0f / 7), (Vec3{3, 0, 0}));
    EXPECT_NEAR(path.PointAt(5.0f / 7).y, 2, 1e-5);
    EXPECT_EQ(path.PointAt(2), (Vec3{3, 4, 0}));
    EXPECT_EQ(PolylinePath({}).PointAt(0.5f), (Vec3{}));
}

} // namespace
} // namespace octo::test
