/*
 * Keeps one line's stations, trains, end markers and pending removals consistent, and converts the
 * line to and from its saved form. Station edits by insertion, removal or whole replacement go
 * through one rule check on the resulting list before the line is changed, so a refusal leaves it
 * untouched. Restoring a save appends station by station through the same check. Trains, markers
 * and stations are told apart by address, not by content.
 */
#include "lines/Line.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "stations/Station.h"

namespace octo {

namespace {

template <typename T> bool Holds(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A template so that it takes both the line's own list and the const trial copy CanInsertStation
// builds.
template <typename T> bool KeepsStationRules(const std::vector<T*>& stations) {
    const size_t n = stations.size();
    for (size_t k = 0; k < n; ++k) {
        if (!stations[k]) return false;
        if (k > 0 && stations[k] == stations[k - 1]) return false;
    }
    // Only a loop's closing place may repeat a station, and only the first.
    // Sorted, so that a long line resumed station by station is not checked
    // pair by pair at every station.
    const size_t distinct = n >= 3 && stations[n - 1] == stations[0] ? n - 1 : n;
    std::vector<const T*> sorted(stations.begin(), stations.begin() + static_cast<std::ptrdiff_t>(distinct));
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

} // namespace

LineState Line::GetState() const {
    LineState s;
    s.lineType = _lineType;
    s.color = _color;
    // A loop's first id is written twice, at both ends, which is what closes it again when
    // SetState appends the ids in order.
    for (const Station* st : *_stations)
        s.stations.push_back(st->StationId());
    for (const TempSection& t : _tempSections)
        s.tempSections.push_back(t.GetState());
    return s;
}

// The number and colour in state are not applied here; the number only labels the messages.
std::string Line::SetState(const LineState& state, const StationIndex& stations) {
    std::string missing;
    auto note = [&](const std::string& what) {
        missing += missing.empty() ? "" : "; ";
        missing += "line " + std::to_string(state.lineType) + " " + what;
    };
    auto resolve = [&](int32_t id, const char* where) -> Station* {
        Station* s = stations.Find(id);
        if (!s) note(std::string(where) + ": no station with id " + std::to_string(id));
        return s;
    };

    // A skipped id does not stop the rest: with B unknown, A, B, C comes back as A, C.
    for (int32_t id : state.stations)
        if (Station* s = resolve(id, "stations"); s && !AppendStation(*s))
            note("stations: station " + std::to_string(id) + " cannot stop there again");

    for (const TempSectionState& t : state.tempSections) {
        TempSection section;
        // -1 is a section's fresh value, not a missing station.
        if (t.tempStation != -1) section.tempStation = resolve(t.tempStation, "tempStation");
        for (int32_t id : t.tempStations)
            if (Station* s = resolve(id, "tempStations")) section.tempStations.push_back(s);
        // The record is kept even when some of its ids did not resolve; those stations are just
        // absent from it.
        _tempSections.push_back(std::move(section));
    }
    return missing;
}

bool Line::ValidStations(const std::vector<Station*>& stations) {
    return KeepsStationRules(stations);
}

bool Line::CanInsertStation(size_t at, const Station& station) const {
    if (at > _stations->size()) return false;
    // The rules depend on the whole list, so the insertion is tried on a copy.
    std::vector<const Station*> next(_stations->begin(), _stations->end());
    next.insert(next.begin() + static_cast<std::ptrdiff_t>(at), &station);
    return KeepsStationRules(next);
}

bool Line::InsertStation(size_t at, Station& station) {
    if (!CanInsertStation(at, station)) return false;
    std::vector<Station*>& stations = _stations.Edit();
    stations.insert(stations.begin() + static_cast<std::ptrdiff_t>(at), &station);
    return true;
}

bool Line::RemoveStationAt(size_t at) {
    if (at >= _stations->size()) return false;
    std::vector<Station*> next = *_stations;
    next.erase(next.begin() + static_cast<std::ptrdiff_t>(at));
    // Removal can break the rules too: taking B out of A, B, A would leave A, A, which is refused.
    if (!ValidStations(next)) return false;
    _stations.Set(std::move(next));
    return true;
}

bool Line::SetStations(std::vector<Station*> stations) {
    if (!ValidStations(stations)) return false;
    _stations.Set(std::move(stations));
    return true;
}

bool Line::AddLocomotive(Locomotive& train) {
    if (Holds(_locomotives, &train)) return false;
    _locomotives.push_back(&train);
    return true;
}

bool Line::RemoveLocomotive(const Locomotive& train) {
    return std::erase(_locomotives, &train) > 0;
}

bool Line::ReorderLocomotives(std::vector<Locomotive*> order) {
    if (order.size() != _locomotives.size()) return false;
    // With equal sizes, finding each current train exactly once proves the same set. For trains
    // T1, T2 the order T1, T1 fails, as T1 counts twice.
    for (const Locomotive* train : _locomotives)
        if (std::count(order.begin(), order.end(), train) != 1) return false;
    _locomotives = std::move(order);
    return true;
}

bool Line::AddLineEnding(LineEnding& marker) {
    if (_lineEndings.size() >= 2 || Holds(_lineEndings, &marker)) return false;
    _lineEndings.push_back(&marker);
    return true;
}

bool Line::RemoveLineEnding(const LineEnding& marker) {
    return std::erase(_lineEndings, &marker) > 0;
}

std::vector<LineEnding*> Line::TakeLineEndings() {
    // The list is already empty when the caller gets the markers, so it can work through them
    // without disturbing the line.
    return std::exchange(_lineEndings, {});
}

bool Line::RemoveTempSection(const Station& station, const std::vector<Station*>& stations) {
    auto record = std::find_if(_tempSections.begin(), _tempSections.end(), [&](const TempSection& t) {
        // The given stations may be more than the record names, but not fewer. A record with an
        // empty list matches on its station alone.
        return t.tempStation == &station && std::all_of(t.tempStations.begin(), t.tempStations.end(),
                                                        [&](const Station* s) { return Holds(stations, s); });
    });
    if (record == _tempSections.end()) return false;
    _tempSections.erase(record);
    return true;
}

} // namespace octo
