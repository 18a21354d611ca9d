// How a station shows what happens to it: the outline and tint of the lines
// it serves, the hover ring, the upgrade rim, the clearance disc under a
// passing line, the waiting tokens laid out clear of its links, the shake of
// a refused gesture and its animation triggers.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Animator.h"
#include "platform/render/Image.h"
#include "stations/LayoutGroup.h"
#include "stations/LineStops.h"
#include "stations/Station.h"

namespace octo {

void Station::HighlightStation(const LineStops* line, bool active) {
    _hoverShown = false;
    ShowOutline(line ? line->Color() : Rgba::White(), active);
}

void Station::ShowHover(bool on) {
    if (on == _hoverShown) return;
    if (on && Outline && Outline->GetObject().ActiveSelf()) return; // a line's highlight shows
    _hoverShown = on;
    ShowOutline({0.13f, 0.13f, 0.15f, 0.28f}, on);
}

void Station::HighlightStation(bool value) {
    if (IsUpgraded() || value == _isHighlighted) return;
    _isHighlighted = value;
    FireTrigger(value ? "Grow" : "Less");
}

void Station::PlaceTokensClear() {
    const bool upgraded = IsUpgraded();
    if (_laidOut && PortsVersion() == _layoutPortsVersion && upgraded == _layoutUpgraded) return;
    if (!PassengersLayout) return;
    _layoutPortsVersion = PortsVersion();
    uint32_t markers = 0, links = 0;
    for (const auto& rc : Handler().RouteConnections()) {
        if (ToInt(rc->Route) < 0 || ToInt(rc->Route) >= kRouteCount) continue;
        (rc->LineEnding ? markers : links) |= 1u << ToInt(rc->Route);
    }
    if (_tokenLayout && markers == _markerPorts && links == _linkPorts && upgraded == _layoutUpgraded) return;
    if (!_tokenLayout) _tokenLayout = TokenLayout{PassengersLayout->Offset, PassengersLayout->Spacing};
    _laidOut = true;
    _markerPorts = markers;
    _linkPorts = links;
    _layoutUpgraded = upgraded;
    // Tokens wait to the right; a link or marker leaving that way sends them
    // to the left. With both sides taken they wait above or below, whichever
    // is free, and with markers alone on both sides beyond a marker's reach.
    constexpr uint32_t kRight = 0b00001110u, kLeft = 0b11100000u;
    constexpr uint32_t kTop = 0b10000011u, kBottom = 0b00111000u;
    constexpr float kBeyondMarkers = 0.35f;
    constexpr float kBeyondRim = 0.14f; // an upgraded station's heavier rim reaches further
    constexpr float kAboveOrBelow = 0.75f;
    const uint32_t used = markers | links;
    Vec2 offset = _tokenLayout->offset, spacing = _tokenLayout->spacing;
    if (upgraded) offset.x += kBeyondRim;
    if (used & kRight) {
        if (!(used & kLeft)) {
            offset.x = -offset.x;
            spacing.x = -spacing.x;
        } else if (links && !(used & kTop)) {
            // A block centred over the station, rows going up.
            const int columns = std::max(1, PassengersLayout->Columns);
            offset = {-spacing.x * static_cast<float>(columns - 1) / 2,
                      kAboveOrBelow + (upgraded ? kBeyondRim : 0)};
            spacing.y = -spacing.y;
        } else if (links && !(used & kBottom)) {
            const int columns = std::max(1, PassengersLayout->Columns);
            offset = {-spacing.x * static_cast<float>(columns - 1) / 2,
                      -kAboveOrBelow - (upgraded ? kBeyondRim : 0)};
        } else {
            offset.x += kBeyondMarkers;
        }
    }
    if (offset == PassengersLayout->Offset && spacing == PassengersLayout->Spacing) return;
    PassengersLayout->Offset = offset;
    PassengersLayout->Spacing = spacing;
    PassengersLayout->Refresh();
}

void Station::Refuse() {
    Refused.Raise();
    if (!Body) return;
    if (_shakeStart < 0) _bodyRest = Body->LocalPosition();
    _shakeStart = GetEngine().GetTime().UnscaledNow();
    WakeUpdate();
}

void Station::Shake() {
    if (_shakeStart < 0 || !Body) return;
    // Three quick swings sideways, dying out, on real time so a paused game
    // still answers.
    constexpr double kDuration = 0.3;
    constexpr float kAmplitude = 0.09f;
    const double t = GetEngine().GetTime().UnscaledNow() - _shakeStart;
    if (t >= kDuration) {
        Body->SetLocalPosition(_bodyRest);
        _shakeStart = -1;
        return;
    }
    GetEngine().KeepStepping(); // the shake runs on real time, paused or not
    const float k = static_cast<float>(t / kDuration);
    const float x = kAmplitude * (1 - k) * std::sin(k * 6 * kPi);
    Body->SetLocalPosition({_bodyRest.x + x, _bodyRest.y, _bodyRest.z});
}

void Station::ShowOutline(Rgba color, bool visible) {
    if (!Outline) return;
    Outline->SetColor(color);
    Outline->GetObject().SetActive(visible);
}

void Station::SetUnderLine(bool under) {
    _underLine = under;
    if (Clearance) Clearance->GetObject().SetActive(under);
}

void Station::ShowUpgradeMark() {
    if (UpgradeMark) UpgradeMark->GetObject().SetActive(IsUpgraded());
}

void Station::TintHighlight(Rgba color) {
    if (Highlight) Highlight->SetColor(color);
}

void Station::FireTrigger(std::string_view trigger) {
    if (!_animator) _animator = GetObject().GetComponent<Animator>();
    if (_animator) _animator->SetTrigger(std::string(trigger));
}

} // namespace octo
