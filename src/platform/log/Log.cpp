/*
 * Drops messages below a shared atomic threshold and writes the others under one mutex. LogPrintf
 * formats its text first and passes it to LogWrite, which checks the threshold again and picks the
 * stream.
 */
#include "platform/log/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace octo {

namespace {

// A static inside a function is built on first use, so logging works even during the start-up of
// other globals.
std::atomic<LogLevel>& Threshold() {
    static std::atomic<LogLevel> threshold{LogLevel::Info};
    return threshold;
}

std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

void SetLogThreshold(LogLevel level) {
    Threshold().store(level);
}

LogLevel LogThreshold() {
    return Threshold().load();
}

bool LogEnabled(LogLevel level) {
    // Without the first test, a message of level Off would pass when the threshold is Off.
    return level != LogLevel::Off && level >= LogThreshold();
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    struct Named {
        std::string_view name;
        LogLevel level;
    };
    static constexpr Named kLevels[] = {{"debug", LogLevel::Debug},
                                        {"info", LogLevel::Info},
                                        {"warning", LogLevel::Warning},
                                        {"error", LogLevel::Error},
                                        {"off", LogLevel::Off}};
    for (const Named& n : kLevels)
        if (n.name == name) return n.level;
    return std::nullopt;
}

void LogWrite(LogLevel level, std::string_view message) {
    if (!LogEnabled(level)) return;
    std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
    // Held over text, newline and flush, so no other message lands between them.
    std::lock_guard lock(WriteMutex());
    std::fwrite(message.data(), 1, message.size(), out);
    if (message.empty() || message.back() != '\n') std::fputc('\n', out);
    std::fflush(out);
}

void LogPrintf(LogLevel level, const char* format, ...) {
    if (!LogEnabled(level)) return;
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up `args`; a second pass needs its own copy.
    va_copy(again, args);
    int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(again);
        return;
    }
    // `needed` leaves out the terminator: 511 characters fit, 512 do not.
    if (static_cast<size_t>(needed) < sizeof small) {
        va_end(again);
        LogWrite(level, std::string_view(small, static_cast<size_t>(needed)));
        return;
    }
    // One extra character for the terminator, cut off again below.
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(static_cast<size_t>(needed));
    LogWrite(level, text);
}

} // namespace octo
