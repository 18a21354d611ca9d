#pragma once
// The advertising service behind a small interface, so the game starts the
// service and asks for interstitials the same way whatever backend is linked.
// This platform has no reachable ad service: CreateOfflineAds never loads an ad.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace octo {

enum class AdType { Interstitial, Banner, Rewarded };

// Receives the result of Initialize. A backend may answer during Initialize or
// later on the main thread, so a listener must be removed before it goes away.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdsInitialized() = 0;
    virtual void OnAdsInitializationFailed(const std::string& reason) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    // `listener` is observed, not owned (null: nobody wants the result).
    virtual void Initialize(const std::string& appKey, const std::vector<AdType>& adTypes,
                            AdListener* listener) = 0;
    // Forgets `listener` if a result is still pending for it (component teardown).
    virtual void RemoveListener(AdListener* listener) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    // Shows a loaded interstitial; does nothing when none is loaded.
    virtual void ShowInterstitial() = 0;
};

// The ad service's application key is 48 lowercase hexadecimal characters.
constexpr std::size_t kAdsAppKeyLength = 48;
bool IsValidAdsAppKey(std::string_view key);

// A backend that never has an ad: initialisation reports failure at once.
std::unique_ptr<AdService> CreateOfflineAds();

} // namespace octo
