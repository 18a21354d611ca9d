/*
 * Passes itself to the ad service as listener at start and removes itself on destruction, so that
 * the service is not left calling a dead component.
 */
#include "ui/AdsInit.h"

#include "platform/core/Engine.h"

namespace octo {

void AdsInit::Start() {
    GetEngine().Ads().Initialize(appKey, {AdType::Interstitial}, this);
}

void AdsInit::OnDestroy() {
    GetEngine().Ads().RemoveListener(this);
}

void AdsInit::ShowInterstitial() {
    AdService& ads = GetEngine().Ads();
    if (ads.IsInterstitialLoaded()) ads.ShowInterstitial();
}

} // namespace octo
