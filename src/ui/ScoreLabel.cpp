/*
 * Writes the current progress's score into the label at start and again on each ProgressUpdated,
 * until the component is destroyed.
 */
#include "ui/ScoreLabel.h"

#include <string>

#include "game/progress/UserProgress.h"
#include "platform/render/Text.h"

namespace octo {

void ScoreLabel::Start() {
    _subscription = UserProgress::Current().ProgressUpdated.Subscribe([this] { Refresh(); });
    Refresh();
}

void ScoreLabel::OnDestroy() {
    // Without the IsLoaded check, teardown would call Current() even when no progress is loaded.
    if (UserProgress::IsLoaded()) UserProgress::Current().ProgressUpdated.Unsubscribe(_subscription);
}

void ScoreLabel::Refresh() {
    if (Label) Label->SetText(std::to_string(UserProgress::Current().Score()));
}

} // namespace octo
