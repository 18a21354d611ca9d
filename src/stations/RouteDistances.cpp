#include "stations/RouteDistances.h"

#include <algorithm>

#include "lines/Line.h"
#include "stations/Connection.h"
#include "stations/Station.h"

namespace octo {

RouteDistances::RouteDistances(std::span<Station* const> seeds) {
    for (const Station* s : seeds)
        if (s) Add(s);
    // Every station reachable from the seeds, and for each the links into it.
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Station& s = *_nodes[i];
        for (const auto& link : s.Handler().Connections()) {
            if (!link->Station || link->Station == &s) continue;
            const int32_t to = Add(link->Station);
            _incoming[static_cast<size_t>(to)].push_back(static_cast<int32_t>(i));
        }
    }
}

int32_t RouteDistances::Add(const Station* station) {
    auto [it, added] = _index.try_emplace(station, static_cast<int32_t>(_nodes.size()));
    if (added) {
        _nodes.push_back(station);
        _incoming.emplace_back();
    }
    return it->second;
}

int32_t RouteDistances::Distance(const Station& station, int32_t kind) {
    auto it = _index.find(&station);
    if (it == _index.end()) return station.GetPath(nullptr, nullptr, kind);
    return DistancesTo(kind)[static_cast<size_t>(it->second)];
}

const std::vector<int32_t>& RouteDistances::DistancesTo(int32_t kind) {
    for (const auto& [k, distances] : _byKind)
        if (k == kind) return distances;

    auto serves = [&](const Line* line) {
        auto [it, added] = _kindsServed.try_emplace(line);
        if (added)
            for (const Station* s : line->Stations)
                if (s) it->second.push_back(s->StationType());
        return std::find(it->second.begin(), it->second.end(), kind) != it->second.end();
    };

    std::vector<int32_t> distances(_nodes.size(), -1);
    std::vector<int32_t> queue;
    queue.reserve(_nodes.size());
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Station& s = *_nodes[i];
        const bool goal =
            s.StationType() == kind || std::any_of(s.Lines().begin(), s.Lines().end(),
                                                   [&](const Line* line) { return line && serves(line); });
        if (!goal) continue;
        distances[i] = 1;
        queue.push_back(static_cast<int32_t>(i));
    }
    // Outward from the goals against the links' sense: a station's distance is
    // one more than that of the nearest station its links lead to.
    for (size_t head = 0; head < queue.size(); ++head) {
        const auto u = static_cast<size_t>(queue[head]);
        for (int32_t v : _incoming[u]) {
            if (distances[static_cast<size_t>(v)] != -1) continue;
            distances[static_cast<size_t>(v)] = distances[u] + 1;
            queue.push_back(v);
        }
    }
    _byKind.emplace_back(kind, std::move(distances));
    return _byKind.back().second;
}

} // namespace octo
