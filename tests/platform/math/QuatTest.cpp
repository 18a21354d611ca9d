// Rotations: the turn from one direction onto another, and reading back the
// angle about z that the drawing and the trains use.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"

namespace octo {
namespace {

// Tolerance for components of vectors and quaternions; angles in degrees are compared with 1e-3.
constexpr float kTol = 1e-4f;

float AngleDifference(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::abs(d);
}

TEST(Quat, FromToRotationTurnsDirectionOntoDirection) {
    struct Case {
        Vec3 from, to;
        float zDegrees; // expected turn about z for directions in the plane
    };
    // In the fourth case the start is at 90 degrees and the end at 225, hence 135. The last two
    // lie atan(1e-4), about 0.0057 degrees, away from a half turn and from no turn, where a cross
    // product of the directions is nearly zero and precision is easily lost.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{1, 0, 0}, {0, -1, 0}, -90},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{0, 1, 0}, {-1, -1, 0}, 135},
        {{2, 0, 0}, {3, 0, 0}, 0},               // lengths do not matter
        {{1, 0, 0}, {-1, 0, 0}, 180},            // opposite
        {{0, 1, 0}, {0, -1, 0}, 180},            // opposite
        {{1, 1, 0}, {-1, -1, 0}, 180},           // opposite, diagonal
        {{1, 0, 0}, {-1, 1e-4f, 0}, 179.99427f}, // nearly opposite
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057296f},  // nearly the same
    };
    for (const Case& c : cases) {
        Quat q = Quat::FromToRotation(c.from, c.to);
        // A rotation keeps length, so both sides are compared as unit vectors.
        Vec3 turned = q * c.from.Normalized();
        Vec3 want = c.to.Normalized();
        std::string what = "(" + std::to_string(c.from.x) + "," + std::to_string(c.from.y) + ") -> (" +
                           std::to_string(c.to.x) + "," + std::to_string(c.to.y) + ")";
        EXPECT_NEAR(turned.x, want.x, kTol) << what;
        EXPECT_NEAR(turned.y, want.y, kTol) << what;
        EXPECT_NEAR(turned.z, 0, kTol) << what << ": stays in the plane";
        // Opposite directions can be joined by a half turn about any perpendicular axis; within
        // the plane it has to be the z axis, or ZDegrees would have no meaningful angle to read.
        EXPECT_NEAR(q.x, 0, kTol) << what << ": a turn about z only";
        EXPECT_NEAR(q.y, 0, kTol) << what << ": a turn about z only";
        EXPECT_LT(AngleDifference(q.ZDegrees(), c.zDegrees), 1e-3f) << what << " got " << q.ZDegrees();
    }
}

TEST(Quat, FromToRotationInSpaceIncludingOpposites) {
    // For the first two pairs the cross product is zero and gives no axis, so one has to be
    // chosen; any perpendicular one will do here, and only the turned vector and unit length are
    // checked.
    const std::pair<Vec3, Vec3> cases[] = {{{0, 0, 1}, {0, 0, -1}},
                                           {{1, 2, 3}, {-1, -2, -3}},
                                           {{0, 0, 1}, {1, 0, 0}},
                                           {{1, 2, 3}, {3, -1, 0.5f}}};
    for (auto [from, to] : cases) {
        Quat q = Quat::FromToRotation(from, to);
        Vec3 turned = q * from.Normalized();
        Vec3 want = to.Normalized();
        EXPECT_NEAR(Distance(turned, want), 0, kTol) << from.x << "," << from.y << "," << from.z;
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, kTol);
    }
}

TEST(Quat, ZDegreesReadsBackTheAngleInMinus180To180) {
    // Results lie above -180 and up to 180 inclusive, so both 180 and -180 read as 180, while 181
    // reads as -179 and 270 as -90.
    const std::pair<float, float> cases[] = {{0, 0},     {30, 30},    {90, 90},      {179, 179},
                                             {180, 180}, {-180, 180}, {181, -179},   {270, -90},
                                             {-45, -45}, {360, 0},    {720 + 10, 10}};
    for (auto [given, expected] : cases) {
        float got = Quat::FromZ(given).ZDegrees();
        EXPECT_NEAR(got, expected, 1e-3f) << "FromZ(" << given << ")";
        EXPECT_GT(got, -180.0f) << given;
        EXPECT_LE(got, 180.0f) << given;
    }
    // Products of turns add up, and scale does not change the angle.
    EXPECT_NEAR((Quat::FromZ(100) * Quat::FromZ(50)).ZDegrees(), 150, 1e-3f);
    // Scaling all four parts by 3 keeps their ratios, and the angle depends only on those.
    Quat q = Quat::FromZ(60);
    EXPECT_NEAR((Quat{q.x * 3, q.y * 3, q.z * 3, q.w * 3}).ZDegrees(), 60, 1e-3f);
}

TEST(Quat, RotatesVectorsCounterClockwiseAboutZ) {
    Vec3 v = Quat::FromZ(90) * Vec3{1, 0, 0};
    EXPECT_NEAR(v.x, 0, kTol);
    EXPECT_NEAR(v.y, 1, kTol);
    Vec3 back = Quat::FromZ(90).Inverse() * v;
    EXPECT_NEAR(back.x, 1, kTol);
    EXPECT_NEAR(back.y, 0, kTol);
    // The axis is five long and has to be normalised first; otherwise z would be five times sin(45
    // degrees).
    Quat aa = Quat::AngleAxis(90, {0, 0, 5});
    EXPECT_NEAR(aa.z, Quat::FromZ(90).z, kTol);
    EXPECT_EQ(Quat::AngleAxis(90, {0, 0, 0}), Quat::Identity()); // no axis: no turn
}

} // namespace
} // namespace octo
