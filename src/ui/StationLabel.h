#pragma once
// A plain number label of a stock (no picture, not draggable).
#include <cstdint>

#include "platform/core/Component.h"

namespace octo {

class Text;

class StationLabel : public Component {
public:
    Text* _countLabel = nullptr; // set in the scene

    // Shows the value in decimal.
    void SetCount(int32_t value);
};

} // namespace octo
