#pragma once
// The score of the game in progress, which also keeps the accumulated total
// up to date: every change of the score stores "Totalscore" = the total the
// earlier games left + this game's score, and the city's best score. A frame
// in which trains leave stations scores many points at once: the label and
// the printed total follow the last of them, once, at the end of that frame.
// When the total opens a city, a short notice says so.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class UserProgress;
class Text;

class ScoreCounter : public Component {
public:
    // Set in the scene: the player's progress.
    UserProgress* Progress = nullptr;
    Text* _label = nullptr; // the text on the same object, found at start when not set
    // The total of the games before this one.
    int64_t prev = 0;
    // Set in the scene: where "Detroit is open" shows for a few seconds.
    Text* OpenedNotice = nullptr;
    static constexpr double kNoticeSeconds = 5;

    // "Detroit is open", "Johannesburg and London are open".
    static std::string OpenedWording(const std::vector<std::string>& cities);

    // After the game controller has resumed or dropped the saved game.
    int StartOrder() const override { return 10; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();
    void Store();
    void Settle(); // shows and prints the total after this frame's changes
    Subscription _subscription;
    Subscription _endOfFrame;
    bool _changed = false;
    int64_t _stored = 0;      // the total last stored
    int64_t _total = 0;       // as last stored (or read at start)
    double _noticeUntil = -1; // real time the notice goes
};

} // namespace octo
