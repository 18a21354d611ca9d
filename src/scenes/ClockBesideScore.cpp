#include "scenes/ClockBesideScore.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "scenes/CityHud.h"

namespace octo {

namespace {

// The score's right margin, its font size and the advance of one digit of
// the bold face in font sizes (the text is not measured in game code).
constexpr float kScoreMargin = 40;
constexpr float kScoreFontSize = 44;
constexpr float kDigitAdvance = 0.7f;
// Room between the score's first digit and the face; the face never comes
// closer to the edge than where it stands beside a short score.
constexpr float kGap = 24;
constexpr float kNearest = 200;
constexpr float kFaceSize = 86;
constexpr float kDayGap = 14;

} // namespace

float ClockBesideScore::FaceRightEdge(size_t characters) {
    const float score = kDigitAdvance * kScoreFontSize * static_cast<float>(characters);
    return std::max(kNearest, kScoreMargin + score + kGap);
}

void ClockBesideScore::Awake() {
    Layout();
}

void ClockBesideScore::Update() {
    const Vec2 size = GetEngine().GetDisplay().Size();
    if (size.x != _laidOutFor.x || size.y != _laidOutFor.y || _score->GetText().size() != _laidOutLength)
        Layout();
}

void ClockBesideScore::Layout() {
    const Vec2 size = GetEngine().GetDisplay().Size();
    _laidOutFor = size;
    _laidOutLength = _score->GetText().size();
    if (HudShapeFor(*_canvas, size, GetEngine().GetDisplay().PixelsPerPoint()).rows) {
        _face->SetAnchoredPosition({-40, -110});
        _face->SetSizeDelta({110, 110});
        _day->SetAnchoredPosition({-165, -140});
        return;
    }
    const float right = FaceRightEdge(_laidOutLength);
    _face->SetAnchoredPosition({-right, -22});
    _face->SetSizeDelta({kFaceSize, kFaceSize});
    _day->SetAnchoredPosition({-(right + kFaceSize + kDayGap), -40});
}

} // namespace octo
