#pragma once
// Places the week clock (face and day name) in the top band just left of the
// right-aligned score on wide windows, moving it further left as the score
// gains digits; on upright windows, and where the interface is laid out in
// rows (see HudShapeFor), it sits under the score, where the score's width
// does not matter. Laid out again when the window or the score's length
// changes.
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class Canvas;
class Text;
class UiRect;

class ClockBesideScore : public Component {
public:
    ClockBesideScore(const Canvas& canvas, UiRect& face, UiRect& day, const Text& score)
        : _canvas(&canvas), _face(&face), _day(&day), _score(&score) {}

    // The face's right edge, in reference units left of the screen's right
    // edge, for a score of `characters` characters on a wide window.
    static float FaceRightEdge(size_t characters);

protected:
    void Awake() override;
    void Update() override;

private:
    void Layout();

    const Canvas* _canvas;
    UiRect* _face;
    UiRect* _day;
    const Text* _score;
    Vec2 _laidOutFor{-1, -1};
    size_t _laidOutLength = 0;
};

} // namespace octo
