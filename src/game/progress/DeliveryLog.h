#pragma once
// Passengers delivered on each day of the game in progress, for the summary
// at its end. Kept in the store under its own key beside the saved game (so
// the saved game's text keeps its shape) as whole numbers separated by
// commas, one per day from day 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace octo {

class DeliveryLog {
public:
    static constexpr const char* StoreKey = "DailyDeliveries";

    // Counts `count` deliveries on `day` (days before it with none get 0).
    void Add(int32_t day, int32_t count);
    const std::vector<int32_t>& PerDay() const { return _perDay; }
    int32_t Total() const;

    std::string ToText() const;
    // None for text that is not a list of whole numbers 0 or more.
    static std::optional<DeliveryLog> FromText(const std::string& text);
    // A stored log belongs to the resumed game only when it counts no more
    // than its score (each delivery scored a point) and has no day after the
    // clock's; otherwise the resumed game's earlier deliveries are unknown
    // and the log starts empty.
    static DeliveryLog Resume(const std::optional<std::string>& stored, int32_t score, int32_t day);

private:
    std::vector<int32_t> _perDay;
};

} // namespace octo
