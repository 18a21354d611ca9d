#include "platform/ads/AdService.h"
namespace octo {
namespace {
class OfflineAds final : public AdService {};
} // namespace
std::unique_ptr<AdService> CreateOfflineAds() { return std::make_unique<OfflineAds>(); }
} // namespace octo
