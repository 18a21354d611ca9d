#pragma once
// The builder's subscriptions to stations, line renderers, end markers and the
// game controller, kept so that every one is undone. Stations and renderers
// may be torn down before the builder at the end of a scene: each record
// keeps its object's alive token and skips the undo once it has expired.
#include <memory>
#include <vector>

#include "lines/builder/LineBuilder.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/LineRenderer.h"
#include "stations/Station.h"

namespace octo {

struct StationSubscription {
    Station* station = nullptr;
    std::weak_ptr<const void> alive;
    SubscriptionId pointerEnter = kNoSubscription, pointerExit = kNoSubscription, beginDrag = kNoSubscription,
                   drag = kNoSubscription, endDrag = kNoSubscription;

    void Undo() {
        if (!station || alive.expired()) return;
        station->PointerEnter.Unsubscribe(pointerEnter);
        station->PointerExit.Unsubscribe(pointerExit);
        station->BeginDrag.Unsubscribe(beginDrag);
        station->Drag.Unsubscribe(drag);
        station->EndDrag.Unsubscribe(endDrag);
    }
};

struct RendererSubscription {
    LineRenderer* renderer = nullptr;
    std::weak_ptr<const void> alive;
    SubscriptionId beginDrag = kNoSubscription, drag = kNoSubscription, endDrag = kNoSubscription;

    void Undo() {
        if (!renderer || alive.expired()) return;
        renderer->SegmentBeginDrag.Unsubscribe(beginDrag);
        renderer->SegmentDrag.Unsubscribe(drag);
        renderer->SegmentEndDrag.Unsubscribe(endDrag);
    }
};

struct MarkerSubscription {
    LineEnding* marker = nullptr;
    std::weak_ptr<const void> alive;
    SubscriptionId beginDrag = kNoSubscription, drag = kNoSubscription, endDrag = kNoSubscription;

    void Undo() {
        if (!marker || alive.expired()) return;
        marker->BeginDrag.Unsubscribe(beginDrag);
        marker->Drag.Unsubscribe(drag);
        marker->EndDrag.Unsubscribe(endDrag);
    }
};

struct LineBuilder::Subscriptions {
    LineEvents* lineEvents = nullptr;
    SubscriptionId linesChanged = kNoSubscription;
    std::vector<StationSubscription> stations;
    std::vector<RendererSubscription> renderers;
    std::vector<MarkerSubscription> markers;

    const StationSubscription* FindStation(const Station& station) const {
        for (const auto& s : stations)
            if (s.station == &station) return &s;
        return nullptr;
    }
};

} // namespace octo
