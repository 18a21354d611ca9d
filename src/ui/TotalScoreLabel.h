#pragma once
// The menu's accumulated score: the stored total shown as it is.
#include "platform/core/Component.h"

namespace octo {

class Text;

class total_score : public Component {
public:
    Text* Totalscore = nullptr;

protected:
    void Start() override;
};

} // namespace octo
