#include "lines/draw/PiecePrefabs.h"

#include "lines/draw/Corner.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/Segment.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace octo {
namespace {

// Sprite and collider on the piece's own object, so the hit object of a
// touch is the piece itself.
template <typename T> void BuildPiece(Object& o, const char* sprite, Vec2 touchSize, Vec2 touchOffset) {
    o.SetTag(kLineTag);
    auto& renderer = o.AddComponent<SpriteRenderer>(sprite);
    auto& collider = o.AddComponent<BoxCollider>(touchSize, touchOffset);
    auto& piece = o.AddComponent<T>();
    piece.Sprites.push_back(&renderer);
    piece.collider = &collider;
}

} // namespace

Prefab DefaultSegmentPrefab() {
    // The bar spans one unit along +x at scale 1; the object is scaled to
    // (length, width, 1), so the touch box is given across in those units.
    return {"Segment", [](Object& o) {
                BuildPiece<Segment>(o, "bar", {1, kLineTouchWidth / Segment::width}, {0.5f, 0});
            }};
}

Prefab DefaultCornerPrefab() {
    return {"Corner", [](Object& o) { BuildPiece<Corner>(o, "corner", {0.3f, 0.3f}, {}); }};
}

Prefab DefaultLineEndingPrefab() {
    // The marker hangs 0.75 below its origin; the touch box covers it with room to spare.
    return {"LineEnding", [](Object& o) { BuildPiece<LineEnding>(o, "marker", {0.6f, 0.85f}, {0, -0.4f}); }};
}

} // namespace octo
