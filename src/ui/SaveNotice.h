#pragma once
// A small line of text that stays on screen while the game cannot be saved
// ("not saved — disk full"), so a player never plays on unaware that the
// progress will be lost; it clears itself once a save succeeds.
#include <string>

#include "platform/core/Component.h"

namespace octo {

class Text;
struct StoreProblem;

class SaveNotice : public Component {
public:
    Text* Label = nullptr;

    // What the notice says for `problem`.
    static std::string Wording(const StoreProblem& problem);

protected:
    void LateUpdate() override;

private:
    std::string _shown;
};

} // namespace octo
