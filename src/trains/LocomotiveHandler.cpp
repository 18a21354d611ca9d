/*
 * Chooses a train's next station, moves passengers between train and platform, and keeps a record
 * of links the train still has to travel after an edit. Init copies the line's stations, and the
 * copy stays as it was while the line changes, until CheckForRightWay finds the train at a working
 * station and renews it. In between, PaveTheWay or ResumeWay sets _localNextStation, which
 * GetNextStation follows from a station that has dropped out of the line. At a stop, arrival runs
 * before boarding, so that freed seats can be filled, and both use the same route distances.
 */
#include "trains/LocomotiveHandler.h"

#include <algorithm>

#include "game/pools/Passenger.h"
#include "lines/Line.h"
#include "lines/draw/LineRenderer.h"
#include "stations/Connection.h"
#include "stations/RouteConnection.h"
#include "stations/RouteDistances.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

// Over the line's stations or the train's own copy of them.
template <typename S> bool Contains(const std::vector<S*>& stations, const StationModel* station) {
    return std::find(stations.begin(), stations.end(), station) != stations.end();
}

// Finds the first match only: on a loop A, B, C, A the answer for A is 0, not 3. A station that is
// not in the list gives -1.
template <typename S> int32_t IndexOf(const std::vector<S*>& stations, const StationModel* station) {
    auto it = std::find(stations.begin(), stations.end(), station);
    return it == stations.end() ? -1 : static_cast<int32_t>(it - stations.begin());
}

template <typename S> bool ServesKind(const std::vector<S*>& stations, int32_t kind) {
    return std::any_of(stations.begin(), stations.end(),
                       [&](const StationModel* s) { return s && s->StationType() == kind; });
}

// A link is what a train can leave by, while a port (below) can outlast the link it served.
// GetNextStation asks for the first, CheckForRightWay for the second.
bool HasLinkOf(const StationModel& station, const Line& line) {
    const auto& links = station.Handler().Connections();
    return std::any_of(links.begin(), links.end(), [&](const auto& c) { return c->Line == &line; });
}

bool HasPortOf(const StationModel& station, const Line& line) {
    const auto& ports = station.Handler().RouteConnections();
    return std::any_of(ports.begin(), ports.end(), [&](const auto& r) { return r->Line == &line; });
}

Direction Opposite(Direction d) {
    return d == Direction::Forward ? Direction::Back : Direction::Forward;
}

// The distances of a departure, asked for only when first needed; the walk
// itself is shared with the other trains until the network changes.
RouteDistances& Distances(std::shared_ptr<RouteDistances>& distances, const Line& line,
                          StationModel& station) {
    // The station is added to the seeds because the train may stand at one that has left the line,
    // whose distance is needed too. Once the pointer is filled, later calls return the same object
    // and do not look at line or station.
    if (!distances) {
        std::vector<const StationModel*> seeds(line.Stations().begin(), line.Stations().end());
        seeds.push_back(&station);
        distances = line.Routes().For(seeds);
    }
    return *distances;
}

} // namespace

LocomotiveHandler::LocomotiveHandler(Locomotive& locomotive, int32_t value)
    : _locomotive(&locomotive), _maxPassengers(value) {}

LocomotiveHandler::~LocomotiveHandler() = default;

void LocomotiveHandler::Init(const Line& line, octo::Direction direction) {
    Direction = direction;
    Stations.assign(line.Stations().begin(), line.Stations().end());
}

StationModel* LocomotiveHandler::GetNextStation(const Line& line, const StationModel& station) {
    if (!Contains(line.Stations(), &station) || !HasLinkOf(station, line)) {
        // No longer a working part of the line: turn at the ends of the copy,
        // and head where the old way leads, if anywhere.
        const int32_t i = IndexOf(Stations, &station);
        // In a copy of four stations, index 0 turns the train forward and index 3 turns it back;
        // at 1 or 2 it keeps its direction.
        if (i == 0)
            Direction = Direction::Forward;
        else if (i + 1 == static_cast<int32_t>(Stations.size()))
            Direction = Direction::Back;
        // Standing at the very station the old way led to, which has left the
        // line as well, there is no way left: heading for it again would
        // repeat an empty leg at every frame.
        return _localNextStation == &station ? nullptr : _localNextStation;
    }
    if (Connection* link = station.Handler().FindConnection(line, Direction)) return link->Station;
    // At the last station a forward train finds no link ahead, so it turns here and leaves by the
    // link behind it.
    Direction = Opposite(Direction);
    if (Connection* link = station.Handler().FindConnection(line, Direction)) return link->Station;
    // No link either way: the direction is put back, so asking again at every frame does not flip
    // it to and fro.
    Direction = Opposite(Direction);
    return nullptr;
}

void LocomotiveHandler::AddPassenger(Passenger& passenger) {
    Passengers.push_back(&passenger);
}

void LocomotiveHandler::CheckPassengers(const Line& line, StationModel& station,
                                        const std::function<void()>& onComplete) {
    // Empty until a passenger needs a transfer, then fetched once for both steps; a stop where
    // nobody changes asks for no distances.
    std::shared_ptr<RouteDistances> distances;
    CheckArrival(line, station, onComplete, distances);
    CheckDestination(line, station, distances);
}

void LocomotiveHandler::CheckBoarding(const Line& line, StationModel& station) {
    std::shared_ptr<RouteDistances> distances;
    CheckDestination(line, station, distances);
}

void LocomotiveHandler::CheckArrival(const Line& line, StationModel& station,
                                     const std::function<void()>& onComplete,
                                     std::shared_ptr<RouteDistances>& distances) {
    // The index moves on only when the passenger stays aboard, since an erase shifts the next one
    // into the same place.
    for (size_t i = 0; i < Passengers.size();) {
        Passenger* passenger = Passengers[i];
        const int32_t kind = passenger->TargetStationType;
        bool delivered = false, changes = false;
        if (kind == station.StationType()) {
            delivered = true;
            _locomotive->PassengerDelivered.Raise();
        } else if (!ServesKind(line.Stations(), kind)) {
            // The line cannot deliver it: it changes at the line's station
            // nearest to its kind, the first such station reached.
            RouteDistances& route = Distances(distances, line, station);
            const int32_t a = route.Distance(station, kind);
            // 0 means that no station of the line has a route to the kind, and then the passenger
            // stays aboard. With distance 2 here and 3 and 2 elsewhere on the line, best is 2 and
            // the passenger changes here; with a station at 1 it rides on.
            int32_t best = 0;
            for (const StationModel* s : line.Stations()) {
                const int32_t d = route.Distance(*s, kind);
                if (d < 0) continue;
                if (best == 0 || d < best) best = d;
            }
            // a < 1: no line can take it on here (a station the line left).
            changes = a >= 1 && a <= best;
        }
        if (delivered || changes) {
            // Erased before the station or Return gets the passenger, so it is never listed aboard
            // and waiting at once.
            Passengers.erase(Passengers.begin() + static_cast<std::ptrdiff_t>(i));
            if (changes) {
                // It waits here with the token it rode with.
                passenger->SetColor(ColorType::Dark);
                station.AddPassenger(*passenger);
            } else {
                passenger->Return();
            }
        } else {
            ++i;
        }
        if (onComplete) onComplete();
    }
}

void LocomotiveHandler::CheckDestination(const Line& line, StationModel& station,
                                         std::shared_ptr<RouteDistances>& distances) {
    std::vector<StationModel*> ahead;
    const auto& all = line.Stations();
    // A loop lists its first station again at the end. All its stations count as ahead, whichever
    // way the train runs.
    const bool loop = all.size() > 1 && all.front() == all.back();
    const int32_t at = IndexOf(all, &station);
    if (loop) {
        ahead.assign(all.begin(), all.end());
    } else if (Direction == Direction::Forward) {
        // On a line A, B, C, D with the train at C (index 2), forward leaves D, while the reverse
        // case below skips 4 - 2 = 2 entries from the end and leaves B, A.
        ahead.assign(at < 0 ? all.begin() : all.begin() + at + 1, all.end());
    } else if (at >= 0) {
        ahead.assign(all.rbegin() + (static_cast<std::ptrdiff_t>(all.size()) - at), all.rend());
    }

    const auto& waiting = station.Passengers();
    for (size_t i = 0; i < waiting.size();) {
        // Tested anew for each passenger, as every boarding takes a seat: with 6 seats and one
        // carriage, boarding stops at 12 aboard.
        if (static_cast<int32_t>(Passengers.size()) >= Capacity()) break;
        Passenger* passenger = waiting[i];
        const int32_t kind = passenger->TargetStationType;
        bool board = false;
        if (ServesKind(ahead, kind)) {
            board = true;
        } else if (ServesKind(all, kind)) {
            board = false; // behind the train
        } else if (std::any_of(station.Lines().begin(), station.Lines().end(), [&](const LineStops* other) {
                       return other && other != &line && ServesKind(other->Stations(), kind);
                   })) {
            board = false; // another line here takes it
        } else {
            RouteDistances& route = Distances(distances, line, station);
            const int32_t a = route.Distance(station, kind);
            int32_t best = -1;
            for (const StationModel* s : ahead) {
                const int32_t d = route.Distance(*s, kind);
                if (d >= 1 && (best == -1 || d < best)) best = d;
            }
            // Only a station strictly nearer to the kind is worth the ride: from distance 2, a
            // station ahead at 1 is, one at 2 is not. CheckArrival lets a passenger off on a tie,
            // so one that has just changed here does not get straight back on the same train. With
            // no route from here a is negative and nobody boards.
            board = best >= 1 && best < a;
        }
        // The index advances only past those left behind. waiting refers to the station's own
        // list, so the loop counts on HandOverPassenger to take the boarded passenger out of it.
        if (!board) {
            ++i;
            continue;
        }
        _locomotive->Board(*passenger);
        station.HandOverPassenger(*passenger);
    }
}

void LocomotiveHandler::CheckForRightWay(Line& line, const StationModel& station,
                                         const std::function<void()>& onComplete) {
    // If either test fails, the train is still on its old way: the copy, the records and
    // _localNextStation stay, and onComplete does not run.
    if (!Contains(line.Stations(), &station)) return;
    if (!HasPortOf(station, line)) return;
    Stations.assign(line.Stations().begin(), line.Stations().end());
    _localNextStation = nullptr;
    ClearTempWay(line);
    if (onComplete) onComplete();
}

void LocomotiveHandler::PaveTheWay(Line& line, StationModel& station, StationModel* nextStation) {
    // Both ends are still on the line, so only the leg being travelled needs a record; from
    // nextStation the train can go by the line's own links.
    if (nextStation && Contains(line.Stations(), &station) && Contains(line.Stations(), nextStation)) {
        CreateTempConnection(station, *nextStation);
    } else if (nextStation && Contains(line.Stations(), &station)) {
        // The leg's far end has left the line: from there, go on along the
        // line's old entries, away from where the train came from; failing
        // that, back.
        const auto& ports = nextStation->Handler().RouteConnections();
        auto onward = std::find_if(ports.begin(), ports.end(), [&](const auto& r) {
            return r->Line == &line && !r->LineEnding && r->Station != &station;
        });
        if (onward == ports.end())
            onward = std::find_if(ports.begin(), ports.end(),
                                  [&](const auto& r) { return r->Line == &line && !r->LineEnding; });
        _localNextStation = onward == ports.end() ? nullptr : (*onward)->Station;
        // From the far end, every port still marked temporary for this line gets a record, not
        // only the one chosen as onward.
        for (const auto& r : ports)
            if (r->Line == &line && r->Temp && r->Station && r->Station != nextStation)
                CreateTempConnection(*nextStation, *r->Station);
    } else {
        // The train's own station has left the line, or there is no next station, so the way is
        // read from the temporary ports of the station itself.
        for (const auto& r : station.Handler().RouteConnections())
            if (r->Line == &line && r->Temp && r->Station && r->Station != &station)
                CreateTempConnection(station, *r->Station);
    }
    // Sends the whole record to the renderer, including pairs kept from earlier calls.
    if (line.Renderer())
        for (const TempConnection& c : _tempWay)
            line.Renderer()->SetTempSection(*c.from, *c.to);
}

void LocomotiveHandler::ResumeWay(const Line& line, const StationModel& nextStation) {
    if (Contains(line.Stations(), &nextStation)) return;
    const int32_t i = IndexOf(Stations, &nextStation);
    const auto count = static_cast<int32_t>(Stations.size());
    // A station missing from the copy, or a copy of one station, has no neighbour to go on to.
    if (i < 0 || count < 2) return;
    // Turned at the ends of the copy, as GetNextStation will turn it there.
    int32_t onward = Direction == Direction::Forward ? i + 1 : i - 1;
    // These two lines also keep the index inside the copy: in a copy of four, a forward train at 3
    // would get 4 and is sent to 2, and a backward one at 0 would get -1 and is sent to 1.
    if (i == 0) onward = 1;
    if (i == count - 1) onward = count - 2;
    StationModel* station = Stations[static_cast<size_t>(onward)];
    // Taken only if it is still on the line; otherwise _localNextStation keeps the value it had.
    if (station != &nextStation && Contains(line.Stations(), station)) _localNextStation = station;
}

void LocomotiveHandler::CreateTempConnection(StationModel& station1, StationModel& station2) {
    const bool forward = Direction == Direction::Forward;
    auto twice = [&](const StationModel& s) { return std::count(Stations.begin(), Stations.end(), &s) == 2; };
    StationModel* from = nullptr;
    if (twice(station1)) {
        from = forward ? &station1 : &station2;
    } else if (twice(station2)) {
        from = forward ? &station2 : &station1;
    } else {
        const int32_t i1 = IndexOf(Stations, &station1);
        const int32_t i2 = IndexOf(Stations, &station2);
        // Both branches pick the lower index, so for stations at 1 and 2 the pair starts at 1
        // whichever way the train runs. They differ only on a tie, as when neither station is in
        // the copy and both indices are -1.
        if (forward)
            from = i1 < i2 ? &station1 : &station2;
        else
            from = i2 < i1 ? &station2 : &station1;
    }
    StationModel* to = from == &station1 ? &station2 : &station1;
    _tempWay.push_back({from, to});
}

void LocomotiveHandler::ClearTempWay(Line& line) {
    for (const TempConnection& c : _tempWay) {
        // A section that another train of the line has recorded stays drawn; it goes when the last
        // train holding the pair clears its own way.
        const bool shared =
            std::any_of(line.Locomotives().begin(), line.Locomotives().end(), [&](Locomotive* other) {
                return other && &other->Handler() != this && other->Handler().OnTempWay(c.from, c.to);
            });
        if (!shared && line.Renderer()) line.Renderer()->ClearTempSection(*c.from, *c.to);
    }
    // The records go even where the section stays, so this train no longer holds it for the
    // others.
    _tempWay.clear();
}

bool LocomotiveHandler::OnTempWay(const StationModel* from, const StationModel* to) const {
    return std::any_of(_tempWay.begin(), _tempWay.end(), [&](const TempConnection& c) {
        // Two trains may have recorded the same link from opposite ends, and either order has to
        // count as the same section.
        return (c.from == from && c.to == to) || (c.from == to && c.to == from);
    });
}

} // namespace octo
