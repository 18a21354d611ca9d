/*
 * Checks the ad service that works without a real ad provider: it accepts calls, loads nothing and
 * tells its listener why initialization failed. A malformed app key yields a different reason from
 * a well-formed one.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdService.h"

namespace octo {
namespace {

// Keeps a count and the reasons, so a test can tell one failure from several and see that success
// was not reported as well.
struct RecordingListener : AdListener {
    int initialized = 0;
    std::vector<std::string> failures;
    void OnAdsInitialized() override { ++initialized; }
    void OnAdsInitializationFailed(const std::string& reason) override { failures.push_back(reason); }
};

TEST(OfflineAds, NeverLoadsAnAdAndReportsWhy) {
    auto ads = CreateOfflineAds();
    RecordingListener listener;
    // Forty-eight 'a' characters pass the key check, so the failure is about the missing service,
    // not the key.
    ads->Initialize(std::string(48, 'a'), {AdType::Interstitial}, &listener);
    EXPECT_EQ(listener.initialized, 0);
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_NE(listener.failures[0].find("no ad service"), std::string::npos);
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    ads->ShowInterstitial(); // nothing loaded: nothing happens
    ads->RemoveListener(&listener);
    // Initialize also has to work with no listener to report to.
    ads->Initialize(std::string(48, 'a'), {AdType::Interstitial}, nullptr);
    EXPECT_FALSE(ads->IsInterstitialLoaded());
}

TEST(OfflineAds, MalformedKeyIsReportedNamingTheSetting) {
    auto ads = CreateOfflineAds();
    RecordingListener listener;
    ads->Initialize("not-a-key", {AdType::Interstitial}, &listener);
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_NE(listener.failures[0].find("adsAppKey"), std::string::npos);
}

TEST(OfflineAds, AppKeyIsExactly48LowercaseHexDigits) {
    struct Case {
        std::string key;
        bool valid;
    };
    // The lengths 47 and 49 pin the limit from both sides. The bad keys of 48 characters fail on
    // their letters alone: uppercase in one, a 'g' in the other.
    const Case cases[] = {{std::string(48, '0'), true},
                          {"0123456789abcdef0123456789abcdef0123456789abcdef", true},
                          {std::string(47, 'a'), false},
                          {std::string(49, 'a'), false},
                          {"0123456789ABCDEF0123456789abcdef0123456789abcdef", false},
                          {"0123456789abcdeg0123456789abcdef0123456789abcdef", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsValidAdsAppKey(c.key), c.valid) << "'" << c.key << "'";
}

} // namespace
} // namespace octo
