#include "ui/ScoreCounter.h"

#include <limits>
#include <string>

#include "game/progress/TotalScore.h"
#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"

namespace octo {

void ScoreCounter::Start() {
    if (!_label) _label = GetObject().GetComponent<Text>();
    UserProgress& progress = UserProgress::Current();
    // A resumed game's points are already in the stored total: the base is
    // what the games before it left.
    const int64_t stored = ReadTotalScore(GetEngine().Store());
    prev = stored > progress.Score() ? stored - progress.Score() : 0;
    _subscription = progress.ProgressUpdated.Subscribe([this] {
        Store();
        _changed = true;
    });
    _endOfFrame = GetEngine().EndOfFrame().Subscribe([this] { Settle(); });
    // The total is stored only when the score changes, so a stored value
    // that could not be read stays as it was until then.
    Show();
}

void ScoreCounter::OnDestroy() {
    GetEngine().EndOfFrame().Unsubscribe(_endOfFrame);
    if (UserProgress::IsLoaded()) {
        Settle(); // a change after the last frame's end
        UserProgress::Current().ProgressUpdated.Unsubscribe(_subscription);
    }
}

void ScoreCounter::Settle() {
    if (!_changed) return;
    _changed = false;
    Show();
    LogInfo() << _stored;
}

void ScoreCounter::Show() {
    if (_label) _label->SetText(std::to_string(UserProgress::Current().Score()));
}

void ScoreCounter::Store() {
    // A total edited up to the largest number stays there rather than wrapping to a negative one.
    const int64_t score = UserProgress::Current().Score();
    const int64_t total = prev > std::numeric_limits<int64_t>::max() - score
                              ? std::numeric_limits<int64_t>::max()
                              : prev + score;
    WriteTotalScore(GetEngine().Store(), total);
    _stored = total;
}

} // namespace octo
