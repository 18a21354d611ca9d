#pragma once
// One logger for the whole program. Debug and Info go to stdout, Warning and
// Error to stderr; messages below the threshold are dropped before they are
// formatted. The threshold is chosen once at start (--log-level or the
// OCTOLINE_LOG_LEVEL variable); it is the only process-wide logging state.
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/log/LogLevel.h"

namespace octo {

void SetLogThreshold(LogLevel level);
LogLevel LogThreshold();
bool LogEnabled(LogLevel level);

// "debug", "info", "warning", "error" or "off"; none for anything else.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

// Writes one message, adding a final newline when it has none. Safe to call
// from several threads: messages never interleave.
void LogWrite(LogLevel level, std::string_view message);
void LogPrintf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A message built with <<, written when the statement ends.
class LogLine {
public:
    explicit LogLine(LogLevel level) : _level(level), _enabled(LogEnabled(level)) {}
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;
    ~LogLine() {
        if (_enabled) LogWrite(_level, _text.str());
    }

    template <typename T> LogLine& operator<<(const T& value) {
        if (_enabled) _text << value;
        return *this;
    }

private:
    LogLevel _level;
    bool _enabled;
    std::ostringstream _text;
};

inline LogLine LogDebug() {
    return LogLine(LogLevel::Debug);
}
inline LogLine LogInfo() {
    return LogLine(LogLevel::Info);
}
inline LogLine LogWarning() {
    return LogLine(LogLevel::Warning);
}
inline LogLine LogError() {
    return LogLine(LogLevel::Error);
}

// Sets the threshold for one scope and puts the previous one back (tests).
class ScopedLogThreshold {
public:
    explicit ScopedLogThreshold(LogLevel level) : _previous(LogThreshold()) { SetLogThreshold(level); }
    ~ScopedLogThreshold() { SetLogThreshold(_previous); }
    ScopedLogThreshold(const ScopedLogThreshold&) = delete;
    ScopedLogThreshold& operator=(const ScopedLogThreshold&) = delete;

private:
    LogLevel _previous;
};

} // namespace octo
