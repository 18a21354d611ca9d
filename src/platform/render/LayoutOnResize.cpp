/*
 * Compares the display's size with the last one laid out at each update and runs the stored layout
 * only when they differ.
 */
#include "platform/render/LayoutOnResize.h"

#include "platform/core/Engine.h"
#include "platform/render/Display.h"

namespace octo {

void LayoutOnResize::Awake() {
    Run(GetEngine().GetDisplay().Size());
}

void LayoutOnResize::Update() {
    Vec2 size = GetEngine().GetDisplay().Size();
    if (size.x != _laidOutFor.x || size.y != _laidOutFor.y) Run(size);
}

void LayoutOnResize::Run(Vec2 size) {
    _laidOutFor = size;
    if (_layout) _layout(size);
}

} // namespace octo
