/*
 * Places and turns the pooled joint that covers the bend between a straight and a diagonal run.
 * Set puts it on the bend and shows it, then SetRotation looks up the angle for the two ports and
 * turns it.
 */
#include "lines/draw/Corner.h"

#include <array>

#include "game/pools/Pool.h"
#include "lines/Line.h"
#include "platform/core/Object.h"

namespace octo {
namespace {

struct BendAngle {
    Route straight;
    Route diagonal;
    float degrees;
};

// Each row turns the art's +x arm and (-1, +1) arm so that one runs back along
// the straight port's run and the other towards the diagonal port's station.
constexpr std::array<BendAngle, 8> kBendAngles{{
    {Route::Left, Route::TopRight, 225},
    {Route::Left, Route::BotomRight, 0},
    {Route::Right, Route::TopLeft, 180},
    {Route::Right, Route::BotomLeft, 45},
    {Route::Top, Route::BotomRight, 135},
    {Route::Top, Route::BotomLeft, 270},
    {Route::Botom, Route::TopLeft, 315},
    {Route::Botom, Route::TopRight, 90},
}};

} // namespace

void Corner::Init(Pool<Corner>& pool) {
    _pool = &pool;
    _poolAlive = pool.AliveToken();
}

void Corner::Return() {
    // The token expires with the pool, so a joint that outlives its pool does not call into it.
    if (_pool && !_poolAlive.expired()) _pool->Return(*this);
}

void Corner::Reset() {
    Segment::Reset();
}

void Corner::Set(octo::Line& line, Vec2 position) {
    GetObject().SetPosition({position.x, position.y, 0});
    SetSpritesColor(line.Color());
    Line = &line;
    GetObject().SetActive(true);
}

float Corner::RotationAngle(Route from, Route to) {
    const Route straight = IsEven(from) ? from : to;
    const Route diagonal = IsEven(from) ? to : from;
    // Left with TopRight gives 225: the +x arm points down left, and the other, at 135, comes
    // round to 360, due right.
    for (const BendAngle& row : kBendAngles)
        if (row.straight == straight && row.diagonal == diagonal) return row.degrees;
    return 0;
}

void Corner::SetRotation(Route from, Route to) {
    Object& object = GetObject();
    // The turn adds to the rotation already there: two calls with a 90-degree row make 180.
    object.SetLocalRotation(object.LocalRotation() * Quat::FromZ(RotationAngle(from, to)));
}

} // namespace octo
