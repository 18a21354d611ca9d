/*
 * Checks which log messages get through, which stream they reach and which level names are
 * recognised. Each test sets a threshold for a scope, writes through the streaming or printf-style
 * calls, and compares the captured text of both streams.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"

namespace octo {
namespace {

struct Captured {
    std::string out, err;
};

// Both captures have to start before write runs and be collected after it; the streams stay
// diverted until then.
template <typename F> Captured Capture(F&& write) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    write();
    Captured c;
    c.out = ::testing::internal::GetCapturedStdout();
    c.err = ::testing::internal::GetCapturedStderr();
    return c;
}

TEST(Log, ThresholdFiltersAndLevelsChooseTheStream) {
    // Debug and Info go to standard output, Warning and Error to standard error, each ending in
    // exactly one newline. A message at the threshold itself still passes.
    struct Case {
        LogLevel threshold;
        const char* out;
        const char* err;
    } cases[] = {
        {LogLevel::Debug, "d\ni\n", "w\ne\n"},
        {LogLevel::Info, "i\n", "w\ne\n"},
        {LogLevel::Warning, "", "w\ne\n"},
        {LogLevel::Error, "", "e\n"},
        {LogLevel::Off, "", ""},
    };
    for (const Case& c : cases) {
        ScopedLogThreshold scoped(c.threshold);
        Captured got = Capture([] {
            LogDebug() << "d";
            LogInfo() << "i\n"; // a final newline is not doubled
            LogPrintf(LogLevel::Warning, "%c", 'w');
            LogError() << 'e';
        });
        EXPECT_EQ(got.out, c.out) << "threshold " << static_cast<int>(c.threshold);
        EXPECT_EQ(got.err, c.err) << "threshold " << static_cast<int>(c.threshold);
    }
}

TEST(Log, LongFormattedMessagesAreWrittenWhole) {
    ScopedLogThreshold scoped(LogLevel::Info);
    // Long enough to outgrow a small formatting buffer; a cut message would lose the "] 42" at its
    // end.
    const std::string long_text(3000, 'x');
    Captured got = Capture([&] { LogPrintf(LogLevel::Error, "[%s] %d", long_text.c_str(), 42); });
    EXPECT_EQ(got.err, "[" + long_text + "] 42\n");
}

TEST(Log, LevelNames) {
    // Names match in lower case only, and an unknown or empty name gives no level.
    EXPECT_EQ(ParseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(ParseLogLevel("off"), LogLevel::Off);
    EXPECT_EQ(ParseLogLevel("Debug"), std::nullopt);
    EXPECT_EQ(ParseLogLevel(""), std::nullopt);
}

} // namespace
} // namespace octo
