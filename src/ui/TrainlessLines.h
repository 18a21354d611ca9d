#pragma once
// A line with stations but no train carries nobody, and would look like any
// other: it is drawn faded, its panel button wears a "no train" badge, and
// while the week-end dialog offers a new line with no spare train left, the
// dialog says the new line would have none either.
#include <vector>

#include "platform/core/Component.h"

namespace octo {

class GameController;
class LineBuilder;
class LineButton;
class LinesPanel;
class Object;
class Text;
class Line;

class TrainlessLines : public Component {
public:
    static constexpr float kFadedAlpha = 0.35f;
    static constexpr const char* kBadgeWording = "no train";
    static constexpr const char* kDialogWording =
        "No spare train left: a new line would carry nobody until it gets one";

    // Set in the scene.
    GameController* Game = nullptr;
    LineBuilder* Builder = nullptr; // a line being drawn gets its train when the finger lifts
    LinesPanel* Panel = nullptr;    // its line buttons wear the badge
    Object* Dialog = nullptr;       // the week-end dialog's panel
    Text* DialogNote = nullptr;     // on its card
    Object* LineChoice = nullptr;   // the dialog's new-line button, once made

    // Whether the line is drawn faded now.
    bool Faded(const Line& line) const;
    static bool Trainless(const Line& line);

protected:
    void LateUpdate() override;

private:
    void Fade(Line& line, bool faded);
    void ShowBadge(LineButton& button, bool shown);

    std::vector<const Line*> _faded;
};

} // namespace octo
