#pragma once
// What a resting mouse shows before any press: the station under it gets a
// faint ring, an end marker, a drawn link or a train lights up its whole line
// (its stations ringed in the line's colour), and the pointer turns into a
// hand over anything that can be grabbed. Pressing hands the screen back to
// the gesture, which highlights what it edits itself.
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace octo {

class Station;
class Line;
class LineEnding;
class Segment;
class Locomotive;

class HoverCues : public Component {
protected:
    void Update() override;
    void OnDestroy() override;

private:
    // What the object under the pointer belongs to, looked up again only
    // when another object is hit or the tree changes (a resting pointer hits
    // the same object frame after frame).
    struct Owners {
        Station* station = nullptr;
        LineEnding* marker = nullptr;
        Segment* piece = nullptr;
        Locomotive* train = nullptr;
    };
    const Owners& OwnersOf(const Object& hit);
    void Show(Station* station, Line* line);

    const Object* _hit = nullptr; // whose owners `_owners` are
    Owners _owners;
    Scene::TreeLookup _looked; // the tree version `_owners` was looked up at
    Station* _station = nullptr;
    Line* _line = nullptr;
    bool _hand = false;
};

} // namespace octo
