// A window skips a frame only when it would look exactly like the one shown:
// any change of what a command draws, where or how, tells.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/DrawListHash.h"

namespace octo {
namespace {

TEST(DrawListHash, SameLookSameHashAndEveryVisibleChangeTells) {
    std::string sprite = "circle", label = "12";
    // Both commands point at the two strings above instead of holding the characters, so every
    // list made here shares them and changes with them.
    auto make = [&] {
        DrawList list;
        DrawCommand s;
        s.name = &sprite;
        s.corners[0] = {10, 20};
        s.corners[1] = {30, 20};
        s.corners[2] = {30, 0};
        s.corners[3] = {10, 0};
        list.commands.push_back(s);
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.name = &label;
        t.fontPixels = 24;
        list.commands.push_back(t);
        return list;
    };
    const Vec2 size{1280, 720};
    // Taken while label still reads "12"; every later comparison, down to the one that edits
    // label, is made against this value.
    const uint64_t shown = HashDrawList(make(), size);
    std::string sameText = "12";
    DrawList copy = make();
    copy.commands[1].name = &sameText; // another string, the same characters
    EXPECT_EQ(HashDrawList(copy, size), shown);

    const std::vector<std::pair<const char*, std::function<void(DrawList&)>>> changes = {
        {"moved", [](DrawList& l) { l.commands[0].corners[2].x += 0.5f; }},
        {"recoloured", [](DrawList& l) { l.commands[0].color.a = 0.5f; }},
        {"filled less", [](DrawList& l) { l.commands[0].fillAmount = 0.9f; }},
        {"another text", [](DrawList& l) { l.commands[1].name = nullptr; }},
        {"bigger text", [](DrawList& l) { l.commands[1].textScale = 1.1f; }},
        {"one command fewer", [](DrawList& l) { l.commands.pop_back(); }},
        {"swapped order", [](DrawList& l) { std::swap(l.commands[0], l.commands[1]); }},
        {"another background", [](DrawList& l) { l.clearColor = Rgba::White(); }},
    };
    // Each change starts from a fresh list, so one difference can't hide or cancel another.
    for (const auto& [what, change] : changes) {
        DrawList list = make();
        change(list);
        EXPECT_NE(HashDrawList(list, size), shown) << what;
    }
    // The commands are identical here and only the height differs, by one pixel, so the size
    // itself has to feed the hash.
    EXPECT_NE(HashDrawList(make(), {1280, 721}), shown) << "resized";
    // The pointer in the text command stays the same and only the characters behind it change. A
    // hash of the address would still equal the first one, so the characters must be read each
    // time.
    label = "13";
    EXPECT_NE(HashDrawList(make(), size), shown) << "the text changed in place";
}

} // namespace
} // namespace octo
