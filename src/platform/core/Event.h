#pragma once
// Multicast events. Handlers are kept in subscription order and identified by the
// token Subscribe returns. Subscribing or unsubscribing from inside a handler is
// safe: new handlers are not called by the raise that added them, and removed
// ones are skipped at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace octo {

using SubscriptionId = uint64_t;
constexpr SubscriptionId kNoSubscription = 0;

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        SubscriptionId id = ++_nextId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }

    // Unknown or already-removed ids are ignored.
    void Unsubscribe(SubscriptionId id) {
        if (id == kNoSubscription) return;
        for (auto& entry : _handlers) {
            if (entry.id == id) entry.id = kNoSubscription;
        }
        if (_raising == 0) Compact();
    }

    void Clear() {
        for (auto& entry : _handlers)
            entry.id = kNoSubscription;
        if (_raising == 0) _handlers.clear();
    }

    bool HasSubscribers() const {
        for (const auto& entry : _handlers)
            if (entry.id != kNoSubscription) return true;
        return false;
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& entry : _handlers)
            n += entry.id != kNoSubscription;
        return n;
    }

    void operator()(Args... args) { Raise(args...); }

    void Raise(Args... args) {
        ++_raising;
        // Index loop: handlers added during the raise land past `count`.
        const size_t count = _handlers.size();
        for (size_t i = 0; i < count && i < _handlers.size(); ++i) {
            if (_handlers[i].id == kNoSubscription) continue;
            // Removed entries keep their handler alive until Compact, so a handler
            // may unsubscribe itself while it runs.
            _handlers[i].handler(args...);
        }
        if (--_raising == 0) Compact();
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(_handlers, [](const Entry& e) { return e.id == kNoSubscription; });
    }
    // A deque: subscribing during a raise must not move the running handler.
    std::deque<Entry> _handlers;
    SubscriptionId _nextId = 0;
    int _raising = 0;
};

} // namespace octo
