#pragma once
// Placeholder: replaced by the advertising subsystem.
#include <memory>
namespace octo {
class AdService {
public:
    virtual ~AdService() = default;
};
std::unique_ptr<AdService> CreateOfflineAds();
} // namespace octo
