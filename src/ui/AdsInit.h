#pragma once
// The advertising service as every scene starts it (offline on this platform:
// it answers that it could not start, and the answer is ignored).
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"

namespace octo {

class AdsInit : public Component, public AdListener {
public:
    std::string appKey; // set in the scene, from the settings

    // Shows an interstitial when the service has one loaded.
    void ShowInterstitial();

    void OnAdsInitialized() override {}
    void OnAdsInitializationFailed(const std::string&) override {}

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace octo
