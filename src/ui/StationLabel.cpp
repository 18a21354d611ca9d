/*
 * Writes a stock's number into its text, or does nothing without one.
 */
#include "ui/StationLabel.h"

#include <string>

#include "platform/render/Text.h"

namespace octo {

void StationLabel::SetCount(int32_t value) {
    if (_countLabel) _countLabel->SetText(std::to_string(value));
}

} // namespace octo
