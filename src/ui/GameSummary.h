#pragma once
// The end-of-game summary on the game-over card: the weeks survived, the
// passengers delivered and a small plot of the passengers delivered on each
// day. It counts deliveries by day while the game runs (the controller's
// `PassengerDelivered`) and keeps the count in the store beside the saved
// game, so a resumed game's summary covers all of it.
#include <cstdint>
#include <memory>

#include "game/progress/DeliveryLog.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class UserProgress;
class Clock;
class GameController;
class Object;
class Text;

class GameSummary : public Component {
public:
    // Set in the scene: the player's progress.
    UserProgress* Progress = nullptr;
    // The plot shows at most this many days: the most recent ones.
    static constexpr int kMaxDaysShown = 28;
    // What the score counts, shown under it: it is not the deliveries.
    static constexpr const char* kScoreWording = "a point for each rider at every stop";

    // Set in the scene.
    GameController* Game = nullptr;
    Clock* WeekClock = nullptr;
    Text* Details = nullptr; // "Weeks survived ..." line
    Object* Plot = nullptr;  // a panel the bars are laid out in, bottom-left origin

    const DeliveryLog& Log() const { return _log; }
    bool Shown() const { return _shown; }

protected:
    int StartOrder() const override { return 20; } // after the game is resumed
    void LateUpdate() override;
    void OnApplicationQuit() override;

private:
    int32_t Day() const;
    void Save();
    void Show();

    DeliveryLog _log;
    bool _ready = false;
    bool _shown = false;
    int32_t _day = 0;
    Subscription _delivered;
};

} // namespace octo
