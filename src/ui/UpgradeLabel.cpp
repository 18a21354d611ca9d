/*
 * Shows the count and masks the picture at zero or below; either part may be unset.
 */
#include "ui/UpgradeLabel.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/render/Text.h"

namespace octo {

void UpgradeLabel::SetCount(int32_t value) {
    if (_countLabel) _countLabel->SetText(std::to_string(value));
    if (_imageMask) _imageMask->SetActive(value <= 0);
}

} // namespace octo
