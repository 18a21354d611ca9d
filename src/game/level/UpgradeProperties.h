#pragma once
// The choices of the week-end dialog: one button per entry, in this order.
#include <string>
#include <vector>

#include "game/level/UpgradeType.h"

namespace octo {

struct Upgrade {
    UpgradeType Type = UpgradeType::Locomotive;
    std::string Icon; // sprite name shown on the button
    std::string Text; // caption shown on the button
};

struct UpgradeProperties {
    std::vector<Upgrade> Upgrades;
};

} // namespace octo
