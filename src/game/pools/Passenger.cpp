/*
 * Ties a token to the pool that made it and switches it between its waiting and riding looks.
 */
#include "game/pools/Passenger.h"

#include "game/pools/Pool.h"
#include "platform/core/Object.h"

namespace octo {

void Passenger::Init(Pool<Passenger>& pool) {
    _pool = &pool;
    _poolAlive = pool.AliveToken();
}

void Passenger::SetColor(ColorType colorType) {
    _colorType = colorType;
    if (Sprite.SetColor) Sprite.SetColor(Color());
}

void Passenger::Return() {
    // The raw pool pointer may outlive the pool, so the alive token is checked before it is
    // followed.
    if (!_pool || _poolAlive.expired()) return;
    _pool->Return(*this);
}

void Passenger::Reset() {
    if (_pool && !_poolAlive.expired() && _pool->Parent()) GetObject().SetParent(_pool->Parent());
    GetObject().SetActive(false);
    SetColor(ColorType::Dark);
}

} // namespace octo
