#pragma once
#include <cstdint>

namespace octo {

// Which of a passenger token's two colours it shows: Dark while waiting at a
// station, Light while riding a train.
enum class ColorType : int32_t {
    Dark = 0,
    Light = 1,
};

} // namespace octo
