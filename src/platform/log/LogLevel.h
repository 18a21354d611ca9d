#pragma once

namespace octo {

// Ordered: a threshold lets through its own level and every one above it.
enum class LogLevel { Debug, Info, Warning, Error, Off };

} // namespace octo
