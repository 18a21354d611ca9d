/*
 * Limits an image's fill amount, so 1.5 is stored as 1.
 */
#include "platform/render/Image.h"

#include <algorithm>

namespace octo {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace octo
