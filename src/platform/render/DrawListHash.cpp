#include "platform/render/DrawListHash.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace octo {
namespace {

// FNV-1a, 64 bits, taking eight bytes a step (a frame's list is tens of
// kilobytes): each step is one-to-one, so two lists that differ in one field
// never hash the same, and otherwise it is as likely as never.
struct Fnv {
    uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= sizeof(uint64_t); p += sizeof(uint64_t), size -= sizeof(uint64_t)) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            value = (value ^ word) * 1099511628211ull;
        }
        for (size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T> void Plain(const T& v) { Bytes(&v, sizeof v); }
};

} // namespace

uint64_t HashDrawCommands(const DrawList& list, size_t count, Vec2 displaySize) {
    count = std::min(count, list.commands.size());
    Fnv h;
    h.Plain(displaySize.x);
    h.Plain(displaySize.y);
    h.Plain(list.clearColor);
    h.Plain(count);
    for (size_t i = 0; i < count; ++i) {
        const DrawCommand& c = list.commands[i];
        h.Plain(c.kind);
        if (c.name) h.Bytes(c.name->data(), c.name->size());
        h.Plain(c.name ? c.name->size() : size_t{0});
        h.Bytes(c.corners, sizeof c.corners);
        h.Plain(c.color);
        h.Plain(c.fill);
        h.Plain(c.fillAmount);
        h.Plain(c.fontPixels);
        h.Plain(c.textScale);
        h.Plain(c.bold);
        h.Plain(c.align);
    }
    return h.value;
}

uint64_t HashDrawList(const DrawList& list, Vec2 displaySize) {
    return HashDrawCommands(list, list.commands.size(), displaySize);
}

} // namespace octo
