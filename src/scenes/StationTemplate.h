#pragma once
// Object templates of a station kind and of the passenger token that wants it,
// built from the kind's shape name.
#include <string>

#include "platform/core/Prefab.h"

namespace octo {

struct LevelData;

Prefab MakeStationPrefab(const std::string& shape);
Prefab MakeTokenPrefab(const std::string& shape);

// Gives every station kind of `level` its station and passenger templates.
void AttachStationPrefabs(LevelData& level);

} // namespace octo
