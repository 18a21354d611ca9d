#include "stations/NetworkPart.h"

#include <atomic>

namespace octo {
namespace {

// Shared by every game in the process: a change in one only makes another
// work its answers out afresh, never keep a stale one.
std::atomic<uint64_t> version{1};

} // namespace

uint64_t NetworkVersion() {
    return version.load(std::memory_order_relaxed);
}

void NetworkChanged() {
    version.fetch_add(1, std::memory_order_relaxed);
}

} // namespace octo
