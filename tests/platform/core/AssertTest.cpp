// A wiring fault stops a debug build naming what is missing and where; a
// release build gets the condition back and takes its own safe way out.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Assert.h"

namespace octo {
namespace {

int Guarded(const int* wired) {
    if (!OCTO_ASSERT(wired, "the counter was never wired")) return -1;
    return *wired;
}

TEST(WiringAssert, APresentPartPassesThroughOnce) {
    int value = 7;
    int evaluated = 0;
    auto part = std::make_unique<int>(3);
    EXPECT_EQ(Guarded(&value), 7);
    EXPECT_TRUE(OCTO_ASSERT(++evaluated > 0 && part, "the part was never made"));
    EXPECT_EQ(evaluated, 1) << "the condition is evaluated exactly once";
}

TEST(WiringAssert, AMissingPartStopsADebugBuildNamingItAndReleaseReturnsSafely) {
#ifdef NDEBUG
    EXPECT_EQ(Guarded(nullptr), -1);
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Guarded(nullptr),
                 "AssertTest.cpp:[0-9]+: wiring fault: the counter was never wired \\(wired is false\\)");
#endif
}

} // namespace
} // namespace octo
