#pragma once
// The "Undo" that shows for a few seconds after a line was cleared: a bar in
// the cleared line's colour shrinks with the time left, and a tap puts the
// line back. When the line could not come back whole, or not at all, a short
// note under the button says why for a moment.
#include <string>

#include "platform/core/Component.h"

namespace octo {

class GameController;
class Image;
class Object;
class Text;

class UndoOffer : public Component {
public:
    static constexpr const char* kCaption = "Undo";
    // Real seconds a note stays up (it explains, and plays no part in the game).
    static constexpr float noteSeconds = 3;

    // Set in the scene.
    GameController* Game = nullptr;
    // The button, shown while the offer lasts (ui name "undo").
    Object* Button = nullptr;
    // Across the button's foot, as long as the time left.
    Image* TimeBar = nullptr;
    float TimeBarWidth = 0;
    Text* Note = nullptr;

    // The button's tap.
    void Tap();
    bool Shown() const;
    const std::string& NoteShown() const { return _note; }

protected:
    void LateUpdate() override;

private:
    std::string _note;
    float _noteLeft = 0;
};

} // namespace octo
