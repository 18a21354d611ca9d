#include "ui/PlayButton.h"

#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"

namespace octo {

void PlayButton::Open(const std::string& city) {
    UserProgress::Current().Reset();
    GetEngine().LoadScene(city);
}

} // namespace octo
