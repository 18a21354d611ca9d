#pragma once
// What the two train drags share: they follow their ghost's reports and
// remember the link under it, so a release knows where the train goes.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class Line;
struct PointerEvent;
class LocomotiveDummy;
class Segment;

class LocomotiveDrag : public Component {
public:
    LocomotiveDummy* Dummy = nullptr; // set in the scene

    // The line and link (Stations[i] to Stations[i+1]) under the ghost at the
    // last tracked frame; none and -1 when there is none.
    const Line* CurrentLine() const { return _line; }
    int32_t CurrentIndex() const { return _index; }
    bool Dragging() const { return _dragging; }

protected:
    void Start() override;

    void OnSegmentEnter(Segment* segment);
    virtual void OnSegmentExit();
    virtual void OnLocomotiveDrag(PointerEvent& event);
    virtual void OnLocomotiveEndDrag(PointerEvent& event);

    bool _dragging = false;
    Line* _line = nullptr;
    int32_t _index = -1;

private:
    Subscription _enterSubscription;
    Subscription _exitSubscription;
};

} // namespace octo
