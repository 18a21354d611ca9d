#pragma once
// What a resting mouse shows before any press: the station under it gets a
// faint ring, an end marker, a drawn link or a train lights up its whole line
// (its stations ringed in the line's colour), and the pointer turns into a
// hand over anything that can be grabbed. Pressing hands the screen back to
// the gesture, which highlights what it edits itself.
#include "platform/core/Component.h"

namespace octo {

class Station;
class Line;

class HoverCues : public Component {
protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Show(Station* station, Line* line);

    Station* _station = nullptr;
    Line* _line = nullptr;
    bool _hand = false;
};

} // namespace octo
