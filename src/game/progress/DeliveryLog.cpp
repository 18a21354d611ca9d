/*
 * Keeps one count per day in a vector indexed by day, and turns it into comma-separated text and
 * back. Resume parses a stored text through FromText and falls back to an empty log when it
 * doesn't fit the game.
 */
#include "game/progress/DeliveryLog.h"

#include <charconv>
#include <numeric>

namespace octo {

namespace {
constexpr int32_t kMaxDays = 100000; // far past any game; a bigger day is a damaged clock
}

void DeliveryLog::Add(int32_t day, int32_t count) {
    if (day < 0 || day > kMaxDays || count <= 0) return;
    // Adding 2 on day 3 to an empty log gives 0,0,0,2.
    if (static_cast<size_t>(day) >= _perDay.size()) _perDay.resize(static_cast<size_t>(day) + 1, 0);
    _perDay[static_cast<size_t>(day)] += count;
}

int32_t DeliveryLog::Total() const {
    return std::accumulate(_perDay.begin(), _perDay.end(), 0);
}

std::string DeliveryLog::ToText() const {
    std::string text;
    for (size_t i = 0; i < _perDay.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(_perDay[i]);
    }
    return text;
}

std::optional<DeliveryLog> DeliveryLog::FromText(const std::string& text) {
    DeliveryLog log;
    if (text.empty()) return log;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        int32_t value = 0;
        auto [next, ec] = std::from_chars(p, end, value);
        // The size is tested before the push, so days 0 to kMaxDays fit, the same range as in Add.
        if (ec != std::errc() || value < 0 || log._perDay.size() > static_cast<size_t>(kMaxDays))
            return std::nullopt;
        log._perDay.push_back(value);
        p = next;
        if (p == end) break;
        // A number must be followed by a comma and more text, so "1," is rejected.
        if (*p != ',' || p + 1 == end) return std::nullopt;
        ++p;
    }
    return log;
}

DeliveryLog DeliveryLog::Resume(const std::optional<std::string>& stored, int32_t score, int32_t day) {
    if (!stored) return {};
    std::optional<DeliveryLog> log = FromText(*stored);
    if (!log) return {};
    // Every delivery scored a point, so this game's log never counts more than its score.
    const int64_t total = std::accumulate(log->_perDay.begin(), log->_perDay.end(), int64_t{0});
    // Days count from 0: a clock at day 3 allows 4 entries.
    if (total > score || static_cast<int64_t>(log->_perDay.size()) > int64_t{day} + 1) return {};
    return *log;
}

} // namespace octo
