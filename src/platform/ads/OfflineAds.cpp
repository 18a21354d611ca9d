/*
 * Reports failure to the listener from inside Initialize, so the caller must be ready for the
 * callback before that call returns. No state is kept between calls, which leaves the other
 * methods constant or empty.
 */
#include "platform/ads/AdService.h"

namespace octo {
namespace {

class OfflineAds final : public AdService {
public:
    void Initialize(const std::string& appKey, const std::vector<AdType>&, AdListener* listener) override {
        if (!listener) return;
        // Answered at once, so no listener is ever kept.
        if (!IsValidAdsAppKey(appKey)) {
            listener->OnAdsInitializationFailed("adsAppKey: expected 48 lowercase hexadecimal characters");
            return;
        }
        // A well-formed key fails too; only the reason differs.
        listener->OnAdsInitializationFailed("no ad service is reachable on this platform");
    }
    void RemoveListener(AdListener*) override {}
    bool IsInterstitialLoaded() const override { return false; }
    void ShowInterstitial() override {}
};

} // namespace

bool IsValidAdsAppKey(std::string_view key) {
    if (key.size() != kAdsAppKeyLength) return false;
    for (char c : key) {
        // Uppercase digits are refused: 'a' passes, 'A' does not.
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!hex) return false;
    }
    return true;
}

std::unique_ptr<AdService> CreateOfflineAds() {
    return std::make_unique<OfflineAds>();
}

} // namespace octo
