#pragma once
// Moving a running train: the player drags the train onto a drawn link (its
// own line's included); the release names the train, the link's first
// station and its line. The train keeps running during the gesture; only the
// ghost follows the finger, in the train's colour.
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "trains/LocomotiveDrag.h"

namespace octo {

struct TrainEvents;
class Locomotive;
class Station;

class LocomotiveDragFromLine : public LocomotiveDrag {
public:
    // That train is to move to that line and start at that station.
    Event<Locomotive&, Station&, Line&> LocomotiveDrop;

    // The trains that become draggable as they start running, set in the
    // scene before the component is enabled (it may be none: then the game
    // calls Subscribe and Unsubscribe itself).
    TrainEvents* Trains = nullptr;

    // Hooks the interaction to a train's drag gestures, and undoes it.
    void Subscribe(Locomotive& locomotive);
    void Unsubscribe(Locomotive& locomotive);

    // The train of the latest gesture, kept after it ends.
    const Locomotive* CurrentLocomotive() const { return _locomotive; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnSegmentExit() override;
    void OnLocomotiveEndDrag(PointerEvent& event) override;

private:
    void OnLocomotiveBeginDrag(PointerEvent& event, Locomotive& locomotive);
    void WireGame();
    void UnwireGame();

    struct Hooked {
        Locomotive* train;
        Subscription begin, drag, end;
    };
    std::vector<Hooked> _hooked;
    Locomotive* _locomotive = nullptr;
    std::weak_ptr<const void> _locomotiveAlive;

    TrainEvents* _wiredTrains = nullptr;
    Subscription _added, _removed;
};

} // namespace octo
