/*
 * Copies the level's kind weights into parallel lists and draws from them.
 */
#include "game/spawn/StationKindTable.h"

#include "game/spawn/Probabilities.h"

namespace octo {

StationKindTable StationKindTable::From(const StationProperties& stations) {
    StationKindTable table;
    for (size_t i = 0; i < stations.Stations.size(); ++i) {
        table.Indexes.push_back(static_cast<int>(i));
        table.Probabilities.push_back(stations.Stations[i].Probability);
    }
    return table;
}

int StationKindTable::Draw(Random& random) const {
    // An empty table would leave the draw no element to return.
    if (Indexes.empty()) return 0;
    // The member Probabilities hides the class of that name, hence the full qualification.
    return ::octo::Probabilities::GetRandomValue(random, Indexes, Probabilities);
}

} // namespace octo
