#pragma once
// A dialog dims the paused game with a full-screen veil: from frame to frame
// only what lies over the veil changes (a button's hover, a card opening).
// The window then keeps the commands up to and including the veil drawn in a
// texture and copies it instead of drawing the map and the veil again. This
// decides, without any drawing backend, when that layer is kept and when the
// texture is good to copy.
#include <cstddef>
#include <cstdint>

#include "platform/render/DrawList.h"

namespace octo {

struct LayerPlan {
    // None: draw the list as usual. Keep: draw the layer into the texture,
    // then copy it and draw the rest. Copy: the texture holds the layer as it
    // is now; copy it and draw the rest.
    enum class Use { None, Keep, Copy };
    Use use = Use::None;
    size_t end = 0; // the layer is commands [0, end)
};

// One past the last interface command that covers the whole display; 0 when
// none does.
size_t VeilEnd(const DrawList& list, Vec2 displaySize);

class KeptLayer {
public:
    // For a frame about to be drawn. A layer is kept once it looked the same
    // in two drawn frames in a row, so a veil that fades in costs nothing
    // extra; it is copied while it keeps looking the same.
    LayerPlan Plan(const DrawList& list, Vec2 displaySize);
    // The texture lost what it held (the renderer reset its targets, the
    // window was resized, the texture could not be made).
    void Forget();

private:
    bool _seen = false; // _lastLook is the layer of the last drawn frame
    uint64_t _lastLook = 0;
    bool _kept = false; // the texture holds the layer whose look is _lastLook
};

} // namespace octo
