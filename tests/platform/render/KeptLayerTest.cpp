// Under a dialog's veil the window copies the map from a texture instead of
// drawing it: only while nothing under the veil changed, never across a
// change, a new size, a lost texture or the veil gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/KeptLayer.h"

namespace octo {
namespace {

const Vec2 kSize{1280, 720};

DrawCommand Quad(const std::string* name, Vec2 min, Vec2 max) {
    DrawCommand c;
    c.name = name;
    c.corners[0] = {min.x, max.y};
    c.corners[1] = {max.x, max.y};
    c.corners[2] = {max.x, min.y};
    c.corners[3] = {min.x, min.y};
    return c;
}

// A station on the map, a score label, the veil, the dialog's card and its label.
struct Dialog {
    std::string station = "circle", white = "white", card = "card", score = "120", title = "Week 3";
    DrawList list;
    Dialog() {
        list.commands.push_back(Quad(&station, {100, 100}, {128, 128}));
        list.worldCount = 1;
        DrawCommand label = Quad(&score, {10, 10}, {60, 30});
        label.kind = DrawCommand::Kind::Text;
        list.commands.push_back(label);
        DrawCommand veil = Quad(&white, {0, 0}, kSize);
        veil.color = {0.1f, 0.1f, 0.1f, 0.55f};
        list.commands.push_back(veil);
        list.commands.push_back(Quad(&card, {400, 200}, {880, 520}));
        DrawCommand t = Quad(&title, {500, 220}, {780, 260});
        t.kind = DrawCommand::Kind::Text;
        list.commands.push_back(t);
    }
};

TEST(KeptLayer, TheVeilEndsTheLayer) {
    Dialog d;
    EXPECT_EQ(VeilEnd(d.list, kSize), 3u);
    // Bigger than the screen still covers it; the world's commands are never a veil.
    d.list.commands[2] = Quad(&d.white, {-5, -5}, {1300, 800});
    EXPECT_EQ(VeilEnd(d.list, kSize), 3u);
    Dialog world;
    world.list.commands[0] = Quad(&world.white, {0, 0}, kSize);
    world.list.commands.erase(world.list.commands.begin() + 2);
    EXPECT_EQ(VeilEnd(world.list, kSize), 0u);
    const std::vector<std::pair<const char*, std::function<void(DrawCommand&)>>> notVeils = {
        {"a pixel short", [](DrawCommand& c) { c.corners[1].x = c.corners[2].x = 1279; }},
        {"turned", [](DrawCommand& c) { c.corners[0].x -= 20; }},
        {"a fill", [](DrawCommand& c) { c.fill = FillMethod::Horizontal; }},
        {"a text", [](DrawCommand& c) { c.kind = DrawCommand::Kind::Text; }},
    };
    for (const auto& [what, change] : notVeils) {
        Dialog n;
        change(n.list.commands[2]);
        EXPECT_EQ(VeilEnd(n.list, kSize), 0u) << what;
    }
}

TEST(KeptLayer, CopiedWhileNothingUnderTheCardChangesAndDroppedOnEachCause) {
    using Use = LayerPlan::Use;
    struct Case {
        const char* what;
        bool stillCopied; // what changed lies over the veil
        std::function<void(Dialog&, KeptLayer&, Vec2&)> change;
    };
    // Each change comes after the texture was copied once.
    const std::vector<Case> cases = {
        {"nothing", true, [](Dialog&, KeptLayer&, Vec2&) {}},
        {"the card pressed", true, [](Dialog& d, KeptLayer&, Vec2&) { d.list.commands[3].color.r = 0.8f; }},
        {"the title changed", true, [](Dialog& d, KeptLayer&, Vec2&) { d.title = "Week 4"; }},
        {"a station moved", false,
         [](Dialog& d, KeptLayer&, Vec2&) { d.list.commands[0].corners[0].x += 1; }},
        {"the score changed", false, [](Dialog& d, KeptLayer&, Vec2&) { d.score = "121"; }},
        {"the veil faded", false, [](Dialog& d, KeptLayer&, Vec2&) { d.list.commands[2].color.a = 0.5f; }},
        {"another background", false,
         [](Dialog& d, KeptLayer&, Vec2&) { d.list.clearColor = Rgba::White(); }},
        {"the window resized", false,
         [](Dialog& d, KeptLayer&, Vec2& size) {
             size = {1300, 720};
             d.list.commands[2] = Quad(&d.white, {0, 0}, size);
         }},
        {"the targets were reset", false, [](Dialog&, KeptLayer& layer, Vec2&) { layer.Forget(); }},
        {"the dialog went", false, [](Dialog& d, KeptLayer&, Vec2&) { d.list.commands.resize(2); }},
    };
    for (const Case& c : cases) {
        Dialog d;
        KeptLayer layer;
        Vec2 size = kSize;
        // Drawn as usual when it appears, kept once it looks the same, then copied.
        EXPECT_EQ(layer.Plan(d.list, size).use, Use::None) << c.what;
        EXPECT_EQ(layer.Plan(d.list, size).use, Use::Keep) << c.what;
        const LayerPlan copied = layer.Plan(d.list, size);
        EXPECT_EQ(copied.use, Use::Copy) << c.what;
        EXPECT_EQ(copied.end, 3u) << c.what;
        c.change(d, layer, size);
        EXPECT_EQ(layer.Plan(d.list, size).use, c.stillCopied ? Use::Copy : Use::None) << c.what;
        if (c.stillCopied) continue;
        // Kept again once it settles (and the dialog is still there), then copied.
        const bool veiled = VeilEnd(d.list, size) != 0;
        EXPECT_EQ(layer.Plan(d.list, size).use, veiled ? Use::Keep : Use::None) << c.what;
        EXPECT_EQ(layer.Plan(d.list, size).use, veiled ? Use::Copy : Use::None) << c.what;
    }
}

TEST(KeptLayer, AVeilThatChangesEveryFrameIsNeverKept) {
    Dialog d;
    KeptLayer layer;
    for (int i = 0; i < 10; ++i) {
        d.list.commands[2].color.a = 0.05f * static_cast<float>(i);
        EXPECT_EQ(layer.Plan(d.list, kSize).use, LayerPlan::Use::None) << i;
    }
}

} // namespace
} // namespace octo
