#pragma once
// Shows the score of the game in progress and follows every change of it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class Text;

class ScoreLabel : public Component {
public:
    Text* Label = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    SubscriptionId _subscription = kNoSubscription;
};

} // namespace octo
