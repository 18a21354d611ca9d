#pragma once
// The score of the game in progress, which also keeps the accumulated total
// up to date: every change of the score stores "Totalscore" = the total the
// earlier games left + this game's score. A frame in which trains leave
// stations scores many points at once: the label and the printed total
// follow the last of them, once, at the end of that frame.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class Text;

class ScoreCounter : public Component {
public:
    Text* _label = nullptr; // the text on the same object, found at start when not set
    // The total of the games before this one.
    int64_t prev = 0;

    // After the game controller has resumed or dropped the saved game.
    int StartOrder() const override { return 10; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show();
    void Store();
    void Settle(); // shows and prints the total after this frame's changes
    SubscriptionId _subscription = kNoSubscription;
    SubscriptionId _endOfFrame = kNoSubscription;
    bool _changed = false;
    int64_t _stored = 0; // the total last stored
};

} // namespace octo
