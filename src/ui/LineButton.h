#pragma once
// One button of the lines panel, for the line of one type. It has three
// looks: unassigned (the level allows the line but the game has not added it:
// the unavailable colour, no taps), enabled (the line exists without
// stations: its colour, "Enabled", no taps) and constructed (the line has
// stations: its colour, "Constructed", taps). A tap shows or hides a small
// clear button; the clear button asks for the line to be emptied.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"

namespace octo {

class Line;
class Animator;
class Button;
class Image;

class LineButton : public Component {
public:
    Event<Line&> ClearButtonClick;

    // Set in the button's template, which then calls Created.
    Image* _image = nullptr;
    Rgba _unavailableColor{0.80f, 0.80f, 0.80f, 1};
    Button* _button = nullptr;
    Button* _clearButton = nullptr;

    // The template's parts are in place: take the unassigned look and wire the taps.
    void Created();
    void SetLine(Line& line);

    const Line* GetLine() const { return _line; }
    bool Constructed() const { return _constructed; }
    bool ClearButtonShown() const;

    // What a tap on the line button and on the clear button do.
    void OnTap();
    void OnClearTap();

private:
    void FireTrigger(const char* trigger);

    Line* _line = nullptr;
    Animator* _animator = nullptr;
    bool _constructed = false;
    Subscription _tapSubscription;
    Subscription _clearSubscription;
};

} // namespace octo
