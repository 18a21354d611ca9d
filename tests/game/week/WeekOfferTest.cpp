// The week-end dialog of a city that offers more kinds of reward than it
// shows: three drawn each week with the game's seeded random, never one the
// city can no longer grant, and the same three again for a game resumed while
// the dialog waited.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "city/CityRun.h"
#include "game/week/UpgradeHandler.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "ui/EndOfWeek.h"
#include "ui/UpgradeButton.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::Quiet;

const UpgradeProperties& FiveKinds() {
    static const UpgradeProperties upgrades{{
        {UpgradeType::Locomotive, "locomotive", "Extra train"},
        {UpgradeType::Line, "line", "New line"},
        {UpgradeType::Station, "interchange", "Bigger station"},
        {UpgradeType::Carrige, "carriage", "Carriage"},
        {UpgradeType::Crossing, "crossing", "Two crossings"},
    }};
    return upgrades;
}

UpgradeHandler& HandlerOf(CityRun& run) {
    return *run.engine.ActiveScene()->FindComponent<UpgradeHandler>();
}

// Starts the run with five kinds of reward on offer.
void StartWithFiveKinds(CityRun& run) {
    HandlerOf(run)._upgrades = &FiveKinds();
    run.Start();
}

// The types of the dialog's buttons on screen, in order.
std::vector<UpgradeType> Shown(CityRun& run) {
    std::vector<UpgradeType> shown;
    for (UpgradeButton* b : run.engine.ActiveScene()->FindComponent<EndOfWeek>()->Buttons())
        if (b->GetObject().ActiveInHierarchy()) shown.push_back(b->Type());
    return shown;
}

void Take(CityRun& run, UpgradeType type) {
    for (UpgradeButton* b : run.engine.ActiveScene()->FindComponent<EndOfWeek>()->Buttons())
        if (b->Type() == type) {
            b->_button->HandlePointerDown();
            b->_button->HandlePointerUp(true);
        }
}

// The offers of the first `weeks` week ends, taking the first choice each time.
std::vector<std::vector<UpgradeType>> Offers(uint64_t seed, int weeks, bool lineLimit = false) {
    CityRun run(Quiet, std::nullopt, seed);
    StartWithFiveKinds(run);
    if (lineLimit) HandlerOf(run).UnSubscribe(UpgradeType::Line);
    std::vector<std::vector<UpgradeType>> offers;
    for (int w = 0; w < weeks; ++w) {
        run.Run(70);
        EXPECT_TRUE(HandlerOf(run).IsChoosing());
        offers.push_back(Shown(run));
        EXPECT_EQ(HandlerOf(run).Offer(), offers.back()) << "what is shown is what is offered";
        Take(run, offers.back().front());
    }
    return offers;
}

TEST(WeekOfferTest, ThreeOfFiveDrawnBySeedVaryingFromWeekToWeek) {
    const auto offers = Offers(7, 6);
    std::set<std::vector<UpgradeType>> different;
    for (const auto& offer : offers) {
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_TRUE(std::is_sorted(offer.begin(), offer.end(), [](UpgradeType a, UpgradeType b) {
            auto at = [](UpgradeType t) {
                for (size_t i = 0; i < FiveKinds().Upgrades.size(); ++i)
                    if (FiveKinds().Upgrades[i].Type == t) return i;
                return size_t{99};
            };
            return at(a) < at(b);
        })) << "in the level's order";
        EXPECT_EQ(std::set<UpgradeType>(offer.begin(), offer.end()).size(), 3u) << "three different ones";
        different.insert(offer);
    }
    EXPECT_GE(different.size(), 2u) << "the offer changes over six weeks";
    EXPECT_EQ(Offers(7, 6), offers) << "the same seed, the same offers";

    // With the line limit reached the line is never drawn.
    for (const auto& offer : Offers(7, 6, true))
        EXPECT_EQ(std::count(offer.begin(), offer.end(), UpgradeType::Line), 0);
}

TEST(WeekOfferTest, AGameLeftInTheDialogShowsTheSameThreeWhenResumed) {
    for (uint64_t seed : {3u, 4u, 5u}) {
        std::string saved;
        std::vector<UpgradeType> offered;
        {
            CityRun first(Quiet, std::nullopt, seed);
            StartWithFiveKinds(first);
            first.Run(70);
            ASSERT_TRUE(HandlerOf(first).IsChoosing());
            offered = Shown(first);
            first.Quit();
            saved = first.store.Progress().value();
        }
        // Another seed: a fresh draw would most likely differ.
        CityRun run(Quiet, saved, seed + 100);
        StartWithFiveKinds(run);
        run.Run(5);
        ASSERT_TRUE(HandlerOf(run).IsChoosing());
        EXPECT_EQ(Shown(run), offered) << "seed " << seed;
        // The week after is drawn afresh.
        Take(run, offered.front());
        EXPECT_TRUE(HandlerOf(run).Offer().empty());
    }
}

} // namespace
} // namespace octo
