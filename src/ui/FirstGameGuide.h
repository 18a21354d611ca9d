#pragma once
// The walk-through of a player's first games: one short line at a time above
// the map, each ending when the player has done what it says. Drawing a line,
// a train delivering a passenger and extending a line from its end come in
// that order; the countdown ring's line shows while a station first wears a
// ring, and the week's end line while the reward dialog first waits. The
// steps done are kept in the store, so a step never comes back, and "Skip"
// ends the whole walk-through for good. It only watches: the game plays the
// same with or without it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"

namespace octo {

class GameController;
class Object;
class Station;
class Text;
class UpgradeHandler;
class Line;
class KeyValueStore;

class FirstGameGuide : public Component {
public:
    enum class Step { DrawLine, WatchTrain, ExtendLine, Countdown, WeekEnd };
    static constexpr int kSteps = 5;
    static constexpr int32_t kAllDone = (1 << kSteps) - 1;
    static constexpr size_t kRewards = 5; // the kinds of reward a week's end may offer
    // Integer key: the steps done, one bit each (bit 0 the first line, ...).
    static constexpr const char* StepsKey = "GuideSteps";
    // Integer key of earlier versions, still kept: 1 once a line was built,
    // which stands for the first step.
    static constexpr const char* FirstLineKey = "FirstLineBuilt";

    // Set in the scene.
    GameController* Game = nullptr;
    UpgradeHandler* Upgrades = nullptr; // optional: the week's end step waits for it
    Text* Label = nullptr;
    Object* SkipButton = nullptr;
    Rgba OverDimColor = Rgba::White(); // the label's colour over the week-end dialog's dimming

    FirstGameGuide();
    ~FirstGameGuide() override;

    // The player's "Skip": no step shows again, in this game or any other.
    void Skip();
    // The step on screen, if any.
    std::optional<Step> Shown() const { return _shown; }
    static const char* Words(Step step);
    // The steps done so far by this player, as the store keeps them.
    static int32_t StepsDone(KeyValueStore& store);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool IsDone(Step step) const { return (_done >> static_cast<int>(step)) & 1; }
    void MarkDone(Step step);
    void Show(std::optional<Step> step);
    std::optional<Step> Current();
    void OnLinesChanged(const std::vector<Line*>& lines);
    // Skipped: nothing of the game matters to the guide any more.
    void StopListening();

    int32_t _done = 0;
    std::optional<Step> _shown;
    bool _applied = false;  // the label and the button show _shown
    Rgba _ink;              // the label's own colour
    bool _watching = false; // the game's lines taken stock of
    // Each line's stations when last seen, by line number.
    std::vector<std::vector<const Station*>> _lines;
    // Stations seen wearing a countdown ring while its step shows.
    std::vector<const Station*> _ringed;
    Subscription _linesChanged;
    Subscription _delivered;
    Subscription _rewards[kRewards];
};

} // namespace octo
