#include "ui/PlayButton.h"

#include "game/level/Cities.h"
#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"

namespace octo {

void PlayButton::Open(const std::string& city) {
    // A city whose level cannot load opens as a notice of that; the stored
    // game must not be dropped for a new game that cannot start. Otherwise it
    // is dropped as the old scene goes, not at the tap: the rest of this frame
    // still runs the old game, and a save or a point in it would bring that
    // game back in the new scene or take its points off the total.
    if (!LoadCity(city).Ok()) {
        GetEngine().LoadScene(city);
        return;
    }
    GetEngine().LoadScene(city, [progress = Progress] {
        if (progress) progress->Reset();
    });
}

} // namespace octo
