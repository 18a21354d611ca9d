#include "ui/GameOverPanel.h"

#include <algorithm>
#include <cmath>

#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"

namespace octo {

namespace {

constexpr float kRingSize = 2.2f;    // world units across, around the station's countdown
constexpr float kFadeSeconds = 0.3f; // the dim coming over the map
constexpr Rgba kRingColor{0.86f, 0.13f, 0.11f, 1.0f};

} // namespace

void GameOverPanel::Show(int score, Object* failedStation) {
    if (ScoreLabel) ScoreLabel->SetText("Score " + std::to_string(score));
    GetObject().SetActive(true);
    _showing = true;
    _revealed = false;
    _shownAt = GetEngine().GetTime().UnscaledNow();
    if (failedStation && !_ring) {
        Object& ring = failedStation->CreateChild("failed-ring");
        _ring = &ring.AddComponent<SpriteRenderer>("ring", kRingColor, Vec2{kRingSize, kRingSize});
        _ring->SetZ(-10); // in front of the station's own pieces
    }
    if (failedStation) {
        if (Card) Card->SetActive(false);
        if (Backdrop) Backdrop->SetColor(Backdrop->Color().WithAlpha(0));
    } else {
        Reveal(kFadeSeconds);
    }
}

void GameOverPanel::Update() {
    if (!_showing) return;
    const float seconds = static_cast<float>(GetEngine().GetTime().UnscaledNow() - _shownAt);
    if (_ring) {
        const float beat = 0.5f - 0.5f * std::cos(seconds * 2.5f * 2.0f * kPi);
        const float s = 1.0f + 0.18f * beat;
        _ring->GetObject().SetLocalScale({s, s, 1});
    }
    if (seconds >= RevealDelay || !_ring) Reveal(seconds - RevealDelay);
}

void GameOverPanel::Reveal(float seconds) {
    if (Card && !_revealed) Card->SetActive(true);
    _revealed = true;
    if (Backdrop) {
        const float t = std::clamp(seconds / kFadeSeconds, 0.0f, 1.0f);
        Backdrop->SetColor(Backdrop->Color().WithAlpha(DimAlpha * t));
    }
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
