/*
 * Reads the stored total once at start; a later change of the total does not reach this text.
 */
#include "ui/TotalScoreLabel.h"

#include <string>

#include "game/progress/TotalScore.h"
#include "platform/core/Engine.h"
#include "platform/render/Text.h"

namespace octo {

void total_score::Start() {
    if (Totalscore) Totalscore->SetText(std::to_string(ReadTotalScore(GetEngine().Store())));
}

} // namespace octo
