/*
 * Decides each frame which of five steps to show, and records finished steps as bits in _done and
 * in the store. Start loads the bits and subscribes; line, delivery and reward events then mark
 * their steps done. LateUpdate handles the countdown step, asks Current what to show and passes it
 * to Show, which touches the label only on a change. _lines and _ringed remember what was last
 * seen, so that later changes can be judged against it.
 */
#include "ui/FirstGameGuide.h"

#include <algorithm>
#include <array>

#include "city/GameController.h"
#include "game/week/UpgradeHandler.h"
#include "lines/Line.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Text.h"
#include "platform/store/KeyValueStore.h"
#include "stations/Station.h"
#include "stations/Timer.h"

namespace octo {

namespace {

// Every reward a week's end may offer ends its step, the carriage and the
// crossing of cities with water included.
std::array<Event<>*, FirstGameGuide::kRewards> RewardEvents(UpgradeHandler& upgrades) {
    // The array's size is kRewards, which also sizes _rewards, so Start can pair them index by
    // index.
    return {&upgrades.OnLocomotiveUpgrade, &upgrades.OnLineUpgrade, &upgrades.OnStationUpgrade,
            &upgrades.OnCarrigeUpgrade, &upgrades.OnCrossingUpgrade};
}

// A station without a timer, or with its timer at 0, counts as having no ring.
bool WearsRing(const Station& station) {
    return station.Timer && station.Timer->TimerAmount() > 0;
}

// `after` is `before` with stations added at one end or both: the line was
// extended from its end, not re-routed through the middle.
bool ExtendedAtAnEnd(const std::vector<const Station*>& before, const std::vector<Station*>& after) {
    if (before.size() < 2 || after.size() <= before.size()) return false;
    // Looks for the old stations as one unbroken run. From A, B to C, A, B it is found at offset
    // 1, so the line was extended; in A, C, B it is nowhere, so it was not.
    for (size_t offset = 0; offset + before.size() <= after.size(); ++offset)
        if (std::equal(before.begin(), before.end(), after.begin() + static_cast<std::ptrdiff_t>(offset)))
            return true;
    return false;
}

} // namespace

FirstGameGuide::FirstGameGuide() = default;
FirstGameGuide::~FirstGameGuide() = default;

const char* FirstGameGuide::Words(Step step) {
    switch (step) {
    case Step::DrawLine:
        return "Drag from a station to another to draw a line";
    case Step::WatchTrain:
        return "A train takes each passenger to its shape";
    case Step::ExtendLine:
        return "Extend a line: drag its end to a station";
    case Step::Countdown:
        return "A full station fills a ring: clear it in time";
    case Step::WeekEnd:
        return "The week is over: pick one reward";
    }
    // Reached only by a value outside the enum, as each named step returns above.
    return "";
}

// The mask drops bits beyond the five steps. A set FirstLineKey adds bit 0, so a stored 2 is read
// as 3.
int32_t FirstGameGuide::StepsDone(KeyValueStore& store) {
    int32_t done = static_cast<int32_t>(store.GetInt(StepsKey).value_or(0)) & kAllDone;
    if (store.GetInt(FirstLineKey).value_or(0) != 0) done |= 1 << static_cast<int>(Step::DrawLine);
    return done;
}

void FirstGameGuide::Start() {
    _done = StepsDone(GetEngine().Store());
    Show(std::nullopt);
    if (_done == kAllDone) return;
    if (Game) {
        _linesChanged = Game->Events().Lines.LinesChanged.Subscribe(
            [this](const std::vector<Line*>& lines) { OnLinesChanged(lines); });
        _delivered = Game->PassengerDelivered.Subscribe([this] { MarkDone(Step::WatchTrain); });
    }
    if (Upgrades) {
        const auto rewards = RewardEvents(*Upgrades);
        for (size_t i = 0; i < rewards.size(); ++i)
            _rewards[i] = rewards[i]->Subscribe([this] { MarkDone(Step::WeekEnd); });
    }
}

void FirstGameGuide::OnLinesChanged(const std::vector<Line*>& lines) {
    // Until the game has been looked at once, a change is the resume itself.
    if (!_watching) return;
    _lines.resize(std::max(_lines.size(), lines.size()));
    for (const Line* line : lines) {
        std::vector<const Station*>& before = _lines[static_cast<size_t>(line->LineType())];
        if (line->Stations().size() >= 2) MarkDone(Step::DrawLine);
        if (ExtendedAtAnEnd(before, line->Stations())) MarkDone(Step::ExtendLine);
        // The old list must be compared before it is overwritten here. It is replaced even when no
        // step was finished, so the next change is measured from this one.
        before.assign(line->Stations().begin(), line->Stations().end());
    }
}

void FirstGameGuide::LateUpdate() {
    if (_done == kAllDone) {
        Show(std::nullopt);
        return;
    }
    if (!OCTO_ASSERT(Game, "the walk-through was never given the game") || !Game->Started()) return;
    // The first look at a started game only sets the baseline: a resumed line of four stations
    // counts as drawn, but not as extended.
    if (!_watching) {
        _watching = true;
        for (const Line* line : Game->Lines()) {
            _lines.resize(std::max(_lines.size(), static_cast<size_t>(line->LineType()) + 1));
            _lines[static_cast<size_t>(line->LineType())].assign(line->Stations().begin(),
                                                                 line->Stations().end());
            if (line->Stations().size() >= 2) MarkDone(Step::DrawLine);
        }
    }
    // A ring that empties while the game goes on: the player saw it through.
    if (_shown == Step::Countdown && !Game->IsGameOver())
        for (const Station* station : _ringed)
            if (!WearsRing(*station)) MarkDone(Step::Countdown);
    Show(Current());
}

std::optional<FirstGameGuide::Step> FirstGameGuide::Current() {
    if (_done == kAllDone || Game->IsGameOver()) return std::nullopt;
    // What happens now comes first: the dialog waits, a station is in danger.
    if (!IsDone(Step::WeekEnd) && Upgrades && Upgrades->IsChoosing()) return Step::WeekEnd;
    // A station is added once and stays in _ringed after its ring empties; that is the change
    // LateUpdate looks for while this step is on screen.
    if (!IsDone(Step::Countdown)) {
        for (const Station* station : Game->Stations())
            if (WearsRing(*station) && std::find(_ringed.begin(), _ringed.end(), station) == _ringed.end())
                _ringed.push_back(station);
        if (!_ringed.empty()) return Step::Countdown;
    }
    // Events may finish these steps out of order, so the first one still open is chosen: with
    // DrawLine and ExtendLine done, WatchTrain is shown.
    for (Step step : {Step::DrawLine, Step::WatchTrain, Step::ExtendLine})
        if (!IsDone(step)) return step;
    return std::nullopt;
}

void FirstGameGuide::MarkDone(Step step) {
    // Events such as deliveries keep coming after their step is done; returning here spares the
    // store a write each time.
    if (IsDone(step)) return;
    // ExtendLine is bit 2, so a _done of 3 becomes 7.
    _done |= 1 << static_cast<int>(step);
    KeyValueStore& store = GetEngine().Store();
    store.SetInt(StepsKey, _done);
    if (step == Step::DrawLine) store.SetInt(FirstLineKey, 1);
    if (step == Step::Countdown) _ringed.clear();
}

void FirstGameGuide::Skip() {
    if (_done != kAllDone) {
        // Sets all five bits, 31. FirstLineKey is left alone, since it tells that a line was built
        // and skipping builds none.
        _done = kAllDone;
        GetEngine().Store().SetInt(StepsKey, _done);
    }
    Show(std::nullopt);
    StopListening();
}

void FirstGameGuide::Show(std::optional<Step> step) {
    // The first call goes through even with no step, although _shown is empty too: it has to hide
    // the label and button, and to keep the label's own colour before SetColor replaces it.
    if (_applied && step == _shown) return;
    _shown = step;
    if (Label) {
        if (!_applied) _ink = Label->Color();
        Label->GetObject().SetActive(step.has_value());
        if (step) Label->SetText(Words(*step));
        // The week's end dims the screen behind its dialog.
        Label->SetColor(step == Step::WeekEnd ? OverDimColor : _ink);
    }
    if (SkipButton) SkipButton->SetActive(step.has_value());
    _applied = true;
}

void FirstGameGuide::StopListening() {
    _linesChanged.Reset();
    _delivered.Reset();
    for (Subscription& reward : _rewards)
        reward.Reset();
}

} // namespace octo
