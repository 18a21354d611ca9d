#pragma once
// A pool of scene objects that are handed out and given back instead of being
// created and destroyed. Idle objects come back out first in, first out; the
// pool grows by one whenever it is asked with none idle and never shrinks.
// Objects belong to the scene; the pool only observes them.
//
// A pool must not move once it has made objects: each keeps a reference to it.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "game/pools/IResettable.h"
#include "game/pools/PrefabFactory.h"

namespace octo {

template <typename T> class Pool {
    static_assert(std::is_base_of_v<IResettable<T>, T>, "pooled objects implement IResettable<T>");

public:
    explicit Pool(PrefabFactory<T> factory) : _factory(std::move(factory)) {}
    // Makes `count` objects at once so the first `count` Gets create nothing.
    Pool(PrefabFactory<T> factory, int count) : _factory(std::move(factory)) {
        for (int i = 0; i < count; ++i)
            _free.push_back(&Create());
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The container idle objects live in.
    Object* Parent() const { return _factory.Parent; }

    // The oldest idle object, or a new one; handed out as it is: neither
    // activated nor reset.
    T& Get() {
        T* item;
        if (!_free.empty()) {
            item = _free.front();
            _free.pop_front();
        } else {
            item = &Create();
        }
        _inUse.push_back(item);
        return *item;
    }

    // Resets the item and queues it at the back. Give each object back once
    // per Get: a second return would queue it twice.
    void Return(T& item) {
        item.Reset();
        auto it = std::find(_inUse.begin(), _inUse.end(), &item);
        if (it != _inUse.end()) _inUse.erase(it);
        _free.push_back(&item);
    }

    size_t FreeCount() const { return _free.size(); }
    const std::vector<T*>& InUse() const { return _inUse; }
    // Objects made so far (idle or not).
    size_t CreatedCount() const { return _created; }
    // Expires with the pool, so an object can tell that its pool is gone.
    std::weak_ptr<const void> AliveToken() const { return _alive; }

private:
    T& Create() {
        T& item = _factory.Create();
        ++_created;
        static_cast<IResettable<T>&>(item).Init(*this);
        return item;
    }

    std::deque<T*> _free;
    std::vector<T*> _inUse;
    PrefabFactory<T> _factory;
    size_t _created = 0;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

} // namespace octo
