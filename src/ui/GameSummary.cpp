/*
 * Counts deliveries into a per-day log from the first LateUpdate after the game has started, and
 * draws that log once when the game is lost. The log is resumed from the store before
 * PassengerDelivered is subscribed to, so new deliveries add to the earlier ones. It is written
 * back when the day changes and on quitting. _shown closes it all: once set, nothing more is
 * counted, saved or drawn.
 */
#include "ui/GameSummary.h"

#include <algorithm>
#include <string>

#include "city/GameController.h"
#include "game/progress/UserProgress.h"
#include "game/week/Clock.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

namespace {

constexpr Rgba kBar{0.0f, 0.45f, 0.70f, 1};
constexpr Rgba kEmptyDay{0.16f, 0.17f, 0.20f, 0.25f};
constexpr int32_t kDaysPerWeek = 7;

std::string Plural(int32_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

int32_t GameSummary::Day() const {
    return WeekClock ? std::max(0, WeekClock->Cycles()) : 0;
}

void GameSummary::LateUpdate() {
    if (!OCTO_ASSERT(Game, "the summary was never given the game") || !Game->Started() || _shown) return;
    KeyValueStore& store = GetEngine().Store();
    if (!_ready) {
        _ready = true;
        _day = Day();
        _log = DeliveryLog::Resume(store.GetString(DeliveryLog::StoreKey), Progress ? Progress->Score() : 0,
                                   _day);
        _delivered = Game->PassengerDelivered.Subscribe([this] {
            if (!_shown) _log.Add(Day(), 1);
        });
    }
    if (Game->IsGameOver()) {
        Show();
        store.DeleteKey(DeliveryLog::StoreKey); // the game is gone with its log
        return;
    }
    if (Day() != _day) {
        _day = Day();
        Save();
    }
}

void GameSummary::OnApplicationQuit() {
    // Once the summary is shown the stored log has been deleted, and saving here would bring it
    // back.
    if (_ready && !_shown) Save();
}

void GameSummary::Save() {
    GetEngine().Store().SetString(DeliveryLog::StoreKey, _log.ToText());
}

void GameSummary::Show() {
    _shown = true;
    const int32_t weeks = Day() / kDaysPerWeek;
    if (Details)
        Details->SetText(Plural(weeks, "week", "weeks") + " survived, " +
                         Plural(_log.Total(), "passenger", "passengers") + " delivered");
    if (!OCTO_ASSERT(Plot, "the summary has no plot to draw its bars in")) return;
    // One bar a day, the highest day filling the plot's height.
    const std::vector<int32_t>& all = _log.PerDay();
    // Days count from 0, and quiet days after the last delivery still get a bar. On day 30 there
    // are 31 days, so first is 3 and bars 3 to 30 are drawn.
    const size_t days = std::max<size_t>(static_cast<size_t>(Day()) + 1, all.size());
    const size_t first = days > static_cast<size_t>(kMaxDaysShown) ? days - kMaxDaysShown : 0;
    const size_t shown = days - first;
    int32_t most = 1;
    // Scaled to the days shown, so an older, busier day does not flatten the bars.
    for (size_t d = first; d < all.size(); ++d)
        most = std::max(most, all[d]);
    const UiRect* area = Plot->GetComponent<UiRect>();
    const float width = area ? area->SizeDelta().x : 560, height = area ? area->SizeDelta().y : 120;
    const float slot = width / static_cast<float>(shown);
    for (size_t i = 0; i < shown; ++i) {
        const size_t d = first + i;
        const int32_t value = d < all.size() ? all[d] : 0;
        // With height 120 and a highest day of 40, 10 deliveries give 30 units; 1 would give 3 and
        // is raised to 6. An empty day keeps a stub of 4, lower than any real bar.
        const float h =
            value > 0 ? std::max(6.0f, height * static_cast<float>(value) / static_cast<float>(most)) : 4.0f;
        Object& bar = Plot->CreateChild("day-" + std::to_string(d));
        UiRect& rect = bar.AddComponent<UiRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0.5f, 0});
        // The pivot is at the bottom centre, so x is the middle of the slot: 560 units over 28
        // days puts bars at 10, 30, 50.
        rect.SetAnchoredPosition({slot * (static_cast<float>(i) + 0.5f), 0});
        rect.SetSizeDelta({std::max(3.0f, slot * 0.68f), h});
        Image& image = bar.AddComponent<Image>("rounded-rect", value > 0 ? kBar : kEmptyDay);
        image.SetRaycastTarget(false);
    }
}

} // namespace octo
