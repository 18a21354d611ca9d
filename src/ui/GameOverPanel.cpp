#include "ui/GameOverPanel.h"

#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Text.h"

namespace octo {

void GameOverPanel::Show(int score) {
    if (ScoreLabel) ScoreLabel->SetText("Score " + std::to_string(score));
    GetObject().SetActive(true);
}

void GameOverPanel::Restart() {
    // A new game: the lost one is already gone from the store.
    UserProgress::Current().Reset();
    GetEngine().LoadScene(City);
}

void GameOverPanel::ToMenu() {
    GetEngine().LoadScene("Menu");
}

} // namespace octo
