#pragma once
// Multicast events. Handlers are kept in subscription order; Subscribe hands
// back a Subscription that holds the handler for as long as it lives.
// Subscribing or unsubscribing from inside a handler is safe: new handlers are
// not called by the raise that added them, and removed ones are skipped at once.
// An event and its subscriptions may go in either order: both observe one
// shared list, so a subscription outliving its event lets go of nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace octo {

namespace detail {

// What a subscription needs of its event's list, whatever the handler's type.
class HandlerList {
public:
    virtual ~HandlerList() = default;
    virtual void Remove(uint64_t id) = 0;
};

} // namespace detail

// One handler on one event, removed when this goes (or on Reset). Move-only;
// a default or moved-from one holds nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::HandlerList> list, uint64_t id) : _list(std::move(list)), _id(id) {}
    Subscription(Subscription&& other) noexcept
        : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _list = std::move(other._list);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the handler now; nothing when it is gone already or its event is.
    void Reset() {
        if (_id == 0) return;
        if (auto list = _list.lock()) list->Remove(_id);
        _list.reset();
        _id = 0;
    }
    // Whether a handler is held on an event that still exists.
    bool Active() const { return _id != 0 && !_list.expired(); }

private:
    std::weak_ptr<detail::HandlerList> _list;
    uint64_t _id = 0;
};

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _list(std::make_shared<List>()) {}
    // An event is a place others hold on to: it neither copies nor moves.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        const uint64_t id = ++_list->nextId;
        _list->handlers.push_back({id, std::move(handler)});
        return Subscription(_list, id);
    }

    // A handler kept for the event's whole life (or until Clear): for one that
    // holds nothing that may go before the event.
    void SubscribeForever(Handler handler) {
        const uint64_t id = ++_list->nextId;
        _list->handlers.push_back({id, std::move(handler)});
    }

    // Drops every handler; their subscriptions then hold nothing.
    void Clear() {
        List& list = *_list;
        for (auto& entry : list.handlers)
            entry.id = kRemoved;
        if (list.raising == 0) list.handlers.clear();
    }

    bool HasSubscribers() const {
        for (const auto& entry : _list->handlers)
            if (entry.id != kRemoved) return true;
        return false;
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& entry : _list->handlers)
            n += entry.id != kRemoved;
        return n;
    }

    void operator()(Args... args) { Raise(args...); }

    void Raise(Args... args) {
        // Held for the raise: a handler may destroy the event's owner.
        const std::shared_ptr<List> hold = _list;
        List& list = *hold;
        ++list.raising;
        // Index loop: handlers added during the raise land past `count`.
        const size_t count = list.handlers.size();
        for (size_t i = 0; i < count && i < list.handlers.size(); ++i) {
            if (list.handlers[i].id == kRemoved) continue;
            // Removed entries keep their handler alive until Compact, so a handler
            // may unsubscribe itself while it runs.
            list.handlers[i].handler(args...);
        }
        if (--list.raising == 0) list.Compact();
    }

private:
    static constexpr uint64_t kRemoved = 0;
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    struct List final : detail::HandlerList {
        // A deque: subscribing during a raise must not move the running handler.
        std::deque<Entry> handlers;
        uint64_t nextId = 0;
        int raising = 0;

        void Remove(uint64_t id) override {
            for (auto& entry : handlers)
                if (entry.id == id) entry.id = kRemoved;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(handlers, [](const Entry& e) { return e.id == kRemoved; });
        }
    };
    std::shared_ptr<List> _list;
};

} // namespace octo
