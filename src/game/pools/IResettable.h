#pragma once

namespace octo {

template <typename T> class Pool;

// What a pooled object must do. T is the object's own type: the pool that
// made it is a Pool<T>.
template <typename T> class IResettable {
public:
    virtual ~IResettable() = default;
    // Called once, right after the object was made.
    virtual void Init(Pool<T>& pool) = 0;
    // Called by the pool when the object is given back: back to idle.
    virtual void Reset() = 0;
};

} // namespace octo
