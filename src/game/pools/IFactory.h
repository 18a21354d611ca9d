#pragma once

namespace octo {

// Makes new objects of one kind for a pool.
template <typename T> class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T& Create() = 0;
};

} // namespace octo
