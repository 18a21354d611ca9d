#include "ui/ScoreCounter.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/progress/BestScore.h"
#include "game/progress/TotalScore.h"
#include "game/progress/UserProgress.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

void ScoreCounter::Start() {
    if (!_label) _label = GetObject().GetComponent<Text>();
    if (!OCTO_ASSERT(Progress, "the score was never given the progress")) return;
    UserProgress& progress = *Progress;
    // A resumed game's points are already in the stored total: the base is
    // what the games before it left.
    const int64_t stored = ReadTotalScore(GetEngine().Store());
    prev = stored > progress.Score() ? stored - progress.Score() : 0;
    _total = stored;
    _subscription = progress.ProgressUpdated.Subscribe([this] {
        Store();
        _changed = true;
    });
    _endOfFrame = GetEngine().EndOfFrame().Subscribe([this] { Settle(); });
    // The total is stored only when the score changes, so a stored value
    // that could not be read stays as it was until then.
    Show();
}

std::string ScoreCounter::OpenedWording(const std::vector<std::string>& cities) {
    std::string names;
    for (size_t i = 0; i < cities.size(); ++i) {
        if (i > 0) names += i + 1 == cities.size() ? " and " : ", ";
        names += cities[i];
    }
    return names + (cities.size() == 1 ? " is open" : " are open");
}

void ScoreCounter::Update() {
    if (_noticeUntil < 0) return;
    if (GetEngine().GetTime().UnscaledNow() < _noticeUntil) {
        GetEngine().KeepStepping(); // the notice goes on real time, paused or not
        return;
    }
    _noticeUntil = -1;
    if (OpenedNotice) OpenedNotice->SetText("");
}

void ScoreCounter::OnDestroy() {
    if (Progress) Settle(); // a change after the last frame's end
}

void ScoreCounter::Settle() {
    if (!_changed) return;
    _changed = false;
    Show();
    LogInfo() << _stored;
}

void ScoreCounter::Show() {
    if (_label) _label->SetText(std::to_string(Progress->Score()));
}

void ScoreCounter::Store() {
    // A total edited up to the largest number stays there rather than
    // wrapping to a negative one; neither a score nor a total goes below 0.
    const int64_t score = std::max<int64_t>(0, Progress->Score());
    const int64_t base = std::max<int64_t>(0, prev);
    const int64_t total = base > std::numeric_limits<int64_t>::max() - score
                              ? std::numeric_limits<int64_t>::max()
                              : base + score;
    KeyValueStore& store = GetEngine().Store();
    WriteTotalScore(store, total);
    _stored = total;
    KeepBestScore(store, GetScene().Name(), score);
    const int64_t before = _total;
    _total = total;
    const std::vector<std::string> opened = CitiesOpenedBetween(before, total);
    if (opened.empty() || !OpenedNotice) return;
    OpenedNotice->SetText(OpenedWording(opened));
    _noticeUntil = GetEngine().GetTime().UnscaledNow() + kNoticeSeconds;
}

} // namespace octo
