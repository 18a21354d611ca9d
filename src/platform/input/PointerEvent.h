#pragma once
// The one pointer's state as handlers see it. The input system owns a single
// record for the pointer and hands the same one to every handler, so a
// component may keep a pointer to it and poll it on later frames (it stays
// valid for the engine's life). Object pointers in it are cleared once their
// object is destroyed, at the next input processing.
#include "platform/math/Math.h"

namespace octo {

class Object;

struct PointerEvent {
    // Screen pixels, origin top-left, y down.
    Vec2 position{};
    // Movement since the previous sample, in screen pixels.
    Vec2 delta{};
    // Where the current press began.
    Vec2 pressPosition{};
    // The object under the pointer (interface first, then the world) and the
    // world point under the pointer (z = 0), refreshed on every sample and
    // every frame.
    Object* currentRaycast = nullptr;
    Vec3 worldPosition{};
    // The object that took the press: the nearest pointer-down handler, else
    // click handler, else pointer-up handler. Cleared when a drag delivered to
    // another object begins, and at release.
    Object* pointerPress = nullptr;
    // The object hit when the press began, handler or not; cleared at release.
    Object* rawPointerPress = nullptr;
    // The object drag events go to, chosen at the press; cleared at release.
    Object* pointerDrag = nullptr;
    // The deepest object the pointer is over (the last one entered).
    Object* pointerEnter = nullptr;
    // A drag is in progress: from just before begin-drag until after end-drag.
    bool dragging = false;
    // A press is held.
    bool pressed = false;
};

} // namespace octo
