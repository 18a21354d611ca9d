#include "ui/PlayButton.h"

#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"

namespace octo {

void PlayButton::Open(const std::string& city) {
    // Dropped as the old scene goes, not at the tap: the rest of this frame
    // still runs the old game, and a save or a point in it would otherwise
    // bring that game back in the new scene or take its points off the total.
    GetEngine().LoadScene(city, [] { UserProgress::Current().Reset(); });
}

} // namespace octo
