#include "ui/GameOverPanel.h"

#include <algorithm>
#include <cmath>

#include "game/progress/UserProgress.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"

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
    if (failedStation) {
        _station = failedStation;
        _stationAlive = failedStation->AliveToken();
    }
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
    GetEngine().KeepStepping(); // the ring beats and the card comes on real time
    const float seconds = static_cast<float>(GetEngine().GetTime().UnscaledNow() - _shownAt);
    if (_ring) {
        const float beat = 0.5f - 0.5f * std::cos(seconds * 2.5f * 2.0f * kPi);
        const float s = 1.0f + 0.18f * beat;
        _ring->GetObject().SetLocalScale({s, s, 1});
    }
    if (seconds >= RevealDelay || !_ring) Reveal(seconds - RevealDelay);
    if (_revealed) KeepStationClear();
}

void GameOverPanel::KeepStationClear() {
    if (!OCTO_ASSERT(Card, "the game-over panel has no card") || !_station || _stationAlive.expired()) return;
    UiRect* card = Card->GetComponent<UiRect>();
    Camera* camera = Camera::Main(GetScene());
    if (!OCTO_ASSERT(card && camera, "the game-over card has no rect or the city no camera")) return;
    const Vec2 display = GetEngine().GetDisplay().Size();
    if (display.x <= 0 || display.y <= 0) return;
    // Measured as laid out, centred and with the view where the game left
    // it, every frame: the window may change.
    Object& view = camera->GetObject();
    if (!_viewRest) _viewRest = view.LocalPosition();
    view.SetLocalPosition(*_viewRest);
    card->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const Rect centred = card->ScreenRect(display);
    const Vec3 world = _station->Position();
    const Vec2 at = camera->WorldToScreen(world, display);
    const float perUnit = Distance(camera->WorldToScreen(world + Vec3{1, 0, 0}, display), at);
    const float reach = perUnit * kRingSize * 0.5f;
    const bool coveredX = at.x + reach > centred.x && at.x - reach < centred.x + centred.width;
    const bool coveredY = at.y + reach > centred.y && at.y - reach < centred.y + centred.height;
    if (!coveredX || !coveredY || perUnit <= 0) return;
    // The card goes to the side with the most room, away from the station;
    // if the station is not then in the room left, the view follows it there.
    const float margin = 0.02f * std::min(display.x, display.y);
    const bool sideways = display.x - centred.width >= display.y - centred.height;
    const float length = sideways ? display.x : display.y;
    const float cardLength = sideways ? centred.width : centred.height;
    const float along = sideways ? at.x : at.y; // screen pixels, y down
    const bool cardAtFar = along < length * 0.5f;
    const float cardCentre = cardAtFar ? length - margin - cardLength * 0.5f : margin + cardLength * 0.5f;
    const float roomMin = cardAtFar ? 0 : cardCentre + cardLength * 0.5f;
    const float roomMax = cardAtFar ? cardCentre - cardLength * 0.5f : length;
    if (sideways) {
        card->SetAnchors({cardCentre / length, 0.5f}, {cardCentre / length, 0.5f});
    } else {
        const float anchor = 1.0f - cardCentre / length; // anchors run up
        card->SetAnchors({0.5f, anchor}, {0.5f, anchor});
    }
    if (along - reach >= roomMin && along + reach <= roomMax) return;
    const float shift = ((roomMin + roomMax) * 0.5f - along) / perUnit; // world units the station moves
    // The view moves the other way, along the world's direction of that screen axis.
    const Vec2 up = camera->ScreenUp(display);
    const Vec2 right{up.y, -up.x};
    const Vec2 move = sideways ? right * -shift : up * shift; // screen down is the world's -up
    Vec3 p = *_viewRest;
    p.x += move.x;
    p.y += move.y;
    view.SetLocalPosition(p);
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
    if (Progress) Progress->Reset();
    GetEngine().LoadScene(City);
}

void GameOverPanel::ToMenu() {
    GetEngine().LoadScene("Menu");
}

} // namespace octo
