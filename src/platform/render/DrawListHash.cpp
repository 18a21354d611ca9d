#include "platform/render/DrawListHash.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace octo {
namespace {

// FNV-1a, 64 bits, taking eight bytes a step (a frame's list is tens of
// kilobytes): each step is one-to-one, so two lists that differ in one field
// never hash the same, and otherwise it is as likely as never. The small
// fields of a command go two to a word, whole, so that a command takes a
// dozen steps instead of a step per byte.
struct Fnv {
    uint64_t value = 14695981039346656037ull;
    void Word(uint64_t word) { value = (value ^ word) * 1099511628211ull; }
    // The last few bytes go in one word, padded with zeros: one-to-one as
    // long as the size is hashed too.
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= sizeof(uint64_t); p += sizeof(uint64_t), size -= sizeof(uint64_t)) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            Word(word);
        }
        if (size == 0) return;
        uint64_t tail = 0;
        std::memcpy(&tail, p, size);
        Word(tail);
    }
    template <typename T> void Plain(const T& v) { Bytes(&v, sizeof v); }
};

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
template <typename E> uint32_t Bits(E e) {
    static_assert(sizeof(e) <= sizeof(uint32_t));
    return static_cast<uint32_t>(e);
}
uint64_t Pair(uint32_t low, uint32_t high) {
    return low | static_cast<uint64_t>(high) << 32;
}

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
        h.Word(Pair(Bits(c.kind), Bits(c.fill)));
        h.Word(Pair(Bits(c.align), c.bold ? 1u : 0u));
        h.Word(Pair(Bits(c.fillAmount), Bits(c.fontPixels)));
        h.Word(Bits(c.textScale));
        h.Word(c.name ? c.name->size() : 0);
        if (c.name) h.Bytes(c.name->data(), c.name->size());
        h.Bytes(c.corners, sizeof c.corners);
        h.Plain(c.color);
    }
    return h.value;
}

uint64_t HashDrawList(const DrawList& list, Vec2 displaySize) {
    return HashDrawCommands(list, list.commands.size(), displaySize);
}

} // namespace octo
