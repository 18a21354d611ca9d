#pragma once
// Object templates of a station kind and of the passenger token that wants it,
// built from the kind's shape name.
#include <string>

#include "platform/core/Prefab.h"

namespace octo {

Prefab MakeStationPrefab(const std::string& shape);
Prefab MakeTokenPrefab(const std::string& shape);

} // namespace octo
