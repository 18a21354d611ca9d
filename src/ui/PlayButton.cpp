#include "ui/PlayButton.h"

#include "game/level/Cities.h"
#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"

namespace octo {

void PlayButton::Open(const std::string& city) {
    // A city whose level cannot load opens as a notice of that; the stored
    // game must not be dropped for a new game that cannot start.
    if (LoadCity(city).Ok()) UserProgress::Current().Reset();
    GetEngine().LoadScene(city);
}

} // namespace octo
