// The draw list keeps each drawn object's world placement from frame to
// frame. Whatever changes between two frames, the list must come out exactly
// as a first build of the same scene makes it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"

namespace octo {
namespace {

// A turned, scaled map holding stations with a token each, a train carrying
// a rider, an empty holder elsewhere, and an interface.
void BuildMap(Scene& scene) {
    // The camera stands off the origin, so a kept placement that lost the camera's offset would
    // show in the corners.
    Object& cam = scene.CreateObject("camera");
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetOrthographicSize(4);
    camera.SetTurnsUpright(true);
    cam.SetLocalPosition({0.3f, -0.2f, -10});
    // The map carries an offset, a turn and a scale at once. Stations, tokens, train and rider all
    // inherit them, so a change here has to reach objects two levels down.
    Object& map = scene.CreateObject("map");
    map.SetLocalPosition({0.5f, 0.25f, 0});
    map.SetLocalRotation(Quat::FromZ(10));
    map.SetLocalScale({1.5f, 1.5f, 1});
    for (int i = 0; i < 3; ++i) {
        Object& station = map.CreateChild("station" + std::to_string(i));
        // The stations land at (-1, 0), (0.25, 0.5) and (1.5, 1) in the map's own units, so no two
        // share a place.
        station.SetLocalPosition({i * 1.25f - 1, 0.5f * i, 0});
        station.AddComponent<SpriteRenderer>("square-outline").SetZ(-1);
        Object& token = station.CreateChild("token" + std::to_string(i));
        token.SetLocalPosition({0.4f, 0.1f, 0});
        Image& image = token.AddComponent<Image>("circle");
        image.SetWorldSize({0.3f, 0.3f});
        image.SetUpright(true);
    }
    Object& train = map.CreateChild("train");
    train.SetLocalPosition({0.2f, -1, 0});
    train.SetLocalRotation(Quat::FromZ(35));
    train.AddComponent<SpriteRenderer>("locomotive", Rgba::White(), Vec2{0.8f, 0.4f});
    Object& rider = train.CreateChild("rider");
    rider.SetLocalPosition({0.1f, 0.05f, 0});
    rider.AddComponent<SpriteRenderer>("triangle").SetFlipX(true);
    // The holder has nothing to draw and lies outside the map with its own turn. Moving the rider
    // here replaces its whole chain of ancestors, not just the nearest one.
    Object& holder = scene.CreateObject("holder");
    holder.SetLocalPosition({-2, 1.5f, 0});
    holder.SetLocalRotation(Quat::FromZ(-20));
    Object& ui = scene.CreateObject("ui");
    ui.AddComponent<Canvas>();
    Object& label = ui.CreateChild("label");
    label.AddComponent<UiRect>().SetSizeDelta({100, 30});
    label.AddComponent<Text>("12", 20, Rgba::Black());
}

// One engine and scene with the map built in. Two of these share no objects, so the same steps can
// be run on both while only one draws frames in between. The display size is a field because a
// step may change it, and the next Build picks it up.
struct Built {
    test::RenderScene rs{1280, 720};
    Vec2 display{1280, 720};
    Built() { BuildMap(rs.scene()); }
    Scene& scene() { return rs.scene(); }
    // The result is dereferenced unchecked, so a step may only name an object that exists in the
    // scene at that point.
    Object& Find(const std::string& name) { return *scene().Find(name); }
    // The list is new on each call, so nothing carried over from an earlier frame can come from
    // the list itself.
    DrawList Build(const SpriteLibrary& sprites) {
        DrawList list;
        BuildDrawList(scene(), display, sprites, list);
        return list;
    }
};

// Compares two lists from two separate scenes. Their source pointers always differ, so objects are
// matched by name, and the sprite or text by its characters.
void ExpectSame(const DrawList& kept, const DrawList& first, const std::string& what) {
    // A fatal check: it leaves this helper before the loop could index past the end of the shorter
    // list.
    ASSERT_EQ(kept.commands.size(), first.commands.size()) << what;
    EXPECT_EQ(kept.worldCount, first.worldCount) << what;
    for (size_t i = 0; i < kept.commands.size(); ++i) {
        const DrawCommand &a = kept.commands[i], &b = first.commands[i];
        EXPECT_EQ(a.source->Name(), b.source->Name()) << what << ", command " << i;
        EXPECT_EQ(*a.name, *b.name) << what << ", command " << i;
        // The corners are compared bit for bit, with no tolerance. A kept placement must therefore
        // go through the same arithmetic as a fresh one; even a last-digit rounding difference, or
        // -0 against 0, fails.
        EXPECT_EQ(std::memcmp(a.corners, b.corners, sizeof a.corners), 0)
            << what << ", command " << i << " (" << a.source->Name() << ") at " << a.corners[0].x << ", "
            << a.corners[0].y << " against " << b.corners[0].x << ", " << b.corners[0].y;
        EXPECT_EQ(std::memcmp(&a.color, &b.color, sizeof a.color), 0) << what << ", command " << i;
        EXPECT_EQ(a.fillAmount, b.fillAmount) << what << ", command " << i;
    }
}

using Step = std::function<void(Built&)>;

TEST(DrawListKept, EveryKindOfChangeGivesTheListAFirstBuildGives) {
    const SpriteLibrary sprites;
    const struct {
        const char* what;
        std::vector<Step> steps; // a frame is drawn before each
    } cases[] = {
        {"a drawn object moves", {[](Built& b) {
             b.Find("token1").SetLocalPosition({-0.3f, 0.2f, 0});
         }}},
        {"an ancestor moves", {[](Built& b) {
             b.Find("map").SetLocalPosition({-1, 0.5f, 0.5f});
         }}},
        {"an ancestor turns", {[](Built& b) { b.Find("map").SetLocalRotation(Quat::FromZ(-50)); }}},
        {"an ancestor scales", {[](Built& b) {
             b.Find("station2").SetLocalScale({0.5f, 2, 1});
         }}},
        {"the camera moves", {[](Built& b) {
             b.Find("camera").SetLocalPosition({2, 1, -10});
         }}},
        {"the display turns upright", {[](Built& b) {
             b.display = {412, 915};
         }}},
        {"moved to another parent", {[](Built& b) { b.Find("rider").SetParent(&b.Find("holder")); }}},
        {"moved, keeping its place",
         {[](Built& b) { b.Find("rider").SetParent(&b.Find("station0"), true); },
          [](Built& b) {
              // The rider now hangs under station0, so moving the station must carry it along. A
              // placement still tied to the train would stay behind.
              b.Find("station0").SetLocalPosition({3, -1, 0});
          }}},
        {"moved while inactive",
         {[](Built& b) { b.Find("train").SetActive(false); },
          [](Built& b) {
              // A frame is drawn both before and after this move while the train is inactive. When
              // it is switched on again, the list must show the new place and not the one last
              // drawn.
              b.Find("train").SetLocalPosition({-1, 2, 0});
          },
          [](Built& b) { b.Find("train").SetActive(true); }}},
        {"moved while disabled",
         {[](Built& b) { b.Find("token0").GetComponent<Image>()->SetEnabled(false); },
          [](Built& b) { b.Find("station0").SetLocalRotation(Quat::FromZ(90)); },
          [](Built& b) { b.Find("token0").GetComponent<Image>()->SetEnabled(true); }}},
        {"a drawable added", {[](Built& b) {
             Object& o = b.Find("train").CreateChild("second rider");
             o.SetLocalPosition({-0.2f, 0, 0});
             o.AddComponent<SpriteRenderer>("square");
         }}},
        {"one destroyed, another made in its place",
         {[](Built& b) {
              b.scene().Destroy(b.Find("rider"));
              // The flush completes the removal within this step, so the frame drawn before the
              // next step already lacks the rider.
              b.scene().FlushDestroyed();
          },
          [](Built& b) {
              // No local position is set here, while the old rider sat at (0.1, 0.05), so a
              // placement left over from it would give different corners.
              Object& o = b.Find("train").CreateChild("new rider");
              o.AddComponent<SpriteRenderer>("triangle");
          }}},
        {"a canvas added", {[](Built& b) {
             // Both changes fall between the same two frames: a component appears on one object
             // while another object moves, and neither may hide the other.
             b.Find("station1").AddComponent<Canvas>();
             b.Find("train").SetLocalPosition({1, 1, 0});
         }}},
    };
    for (const auto& c : cases) {
        // A new pair for each case, so no case sees what another did to its scene.
        Built kept, first;
        for (const Step& step : c.steps) {
            // Only kept draws before each step; first runs the same steps undrawn. For a case of
            // three steps, kept is built four times and first just once, at the end, which makes
            // it the reference.
            kept.Build(sprites); // a frame drawn before the change
            step(kept);
            step(first);
        }
        ExpectSame(kept.Build(sprites), first.Build(sprites), c.what);
    }
}

} // namespace
} // namespace octo
