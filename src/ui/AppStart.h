#pragma once
// What every scene does at start: the target frame rate, and the advertising
// service (offline on this platform: it answers that it could not start, and
// the answer is ignored).
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"

namespace octo {

class SetTargetFrameRate : public Component {
public:
    int frameRate = 60;

protected:
    void Start() override;
};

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
