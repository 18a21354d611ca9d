#pragma once
// What the route search reads of the network (a station's links, its kind,
// the lines calling at it, a line's stations) is kept in NetworkPart values.
// Their only ways to change move one version on, so that answers worked out
// for the network (RouteWalks) can be kept until it changes and
// no edit can forget to drop them. A part that goes away moves the version
// on as well: whatever kept its address must not be read again.
#include <cstdint>
#include <utility>

namespace octo {

// Moves on at every change to any network part in the process; never repeats.
uint64_t NetworkVersion();
void NetworkChanged();

template <typename T> class NetworkPart {
public:
    NetworkPart() = default;
    explicit NetworkPart(T value) : _value(std::move(value)) {}
    NetworkPart(const NetworkPart&) = delete;
    NetworkPart& operator=(const NetworkPart&) = delete;
    ~NetworkPart() { NetworkChanged(); }

    const T& operator*() const { return _value; }
    const T* operator->() const { return &_value; }

    // For one change made at once: the version has moved on when it returns,
    // so the reference is not to be kept past that change.
    T& Edit() {
        NetworkChanged();
        return _value;
    }
    void Set(T value) { Edit() = std::move(value); }

private:
    T _value{};
};

} // namespace octo
