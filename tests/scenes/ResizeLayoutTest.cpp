// Screens follow the window: the menu's grid and the game-over card are laid
// out again when the display changes size, and the lines panel stays whole.
#include <gtest/gtest.h>

#include <set>

#include "game/level/Cities.h"
#include "game/progress/UserProgress.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Display.h"
#include "platform/render/UiRect.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/CityScene.h"
#include "scenes/MenuScene.h"
#include "scenes/UiBuilder.h"

namespace octo {
namespace {

// A window the test can drag to another size.
class ResizableDisplay final : public Display {
public:
    explicit ResizableDisplay(Vec2& size) : _size(size) {}
    bool IsHeadless() const override { return true; }
    Vec2 Size() const override { return _size; }
    void Poll(std::vector<PointerSample>&, bool&) override {}
    void Render(Scene&) override {}
    bool SaveScreenshot(const std::string&, std::string&) override { return false; }

private:
    Vec2& _size;
};

struct Window {
    using Builder = std::function<void(Scene&, UserProgress&)>;
    explicit Window(Vec2 start, Builder build) : size(start) {
        engine = std::make_unique<Engine>(
            EngineServices{std::make_unique<ResizableDisplay>(size), CreateMemoryStore(), nullptr, 1});
        progress = UserProgress::Load(*engine);
        engine->RegisterScene("s", [this, build](Scene& s) { build(s, *progress); });
        engine->LoadScene("s");
        engine->Step(1 / 60.0f);
    }
    void ResizeTo(Vec2 s) {
        size = s;
        engine->Step(1 / 60.0f);
    }
    ~Window() {
        engine->Shutdown();
        progress.reset();
    }
    Scene& scene() { return *engine->ActiveScene(); }

    Vec2 size;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<UserProgress> progress;
};

// Distinct horizontal positions of the city buttons: the menu's column count.
size_t MenuColumns(Window& w) {
    std::set<int> xs;
    for (const std::string& city : CityNames()) {
        Object* button = w.scene().Find(city);
        EXPECT_NE(button, nullptr) << city;
        if (button) xs.insert(static_cast<int>(button->GetComponent<UiRect>()->ScreenRect().x));
    }
    return xs.size();
}

TEST(ResizeLayout, MenuChoosesItsColumnsAgainWhenTheWindowTurns) {
    Window w({1280, 720}, [](Scene& s, UserProgress& progress) { BuildMenuScene(s, progress); });
    EXPECT_EQ(MenuColumns(w), 5u);
    w.ResizeTo({720, 1280});
    EXPECT_EQ(MenuColumns(w), 2u);
    w.ResizeTo({1920, 1080});
    EXPECT_EQ(MenuColumns(w), 5u);
    // A small window takes fewer columns, so that the buttons can grow to a
    // fingertip's size.
    w.ResizeTo({640, 480});
    EXPECT_LT(MenuColumns(w), 5u);
}

TEST(ResizeLayout, CardGrowsOnSmallWindowsAndStaysOnScreen) {
    const Vec2 cardSize{760, 500};
    Window w({1920, 1080}, [cardSize](Scene& s, UserProgress&) {
        Object& canvas = s.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        Object& card = MakePanel(canvas, "card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, cardSize});
        KeepReadable(card, *canvas.GetComponent<Canvas>(), cardSize);
    });
    for (Vec2 display :
         {Vec2{1920, 1080}, Vec2{1280, 720}, Vec2{800, 480}, Vec2{640, 480}, Vec2{720, 1280}}) {
        w.ResizeTo(display);
        const Rect r = w.scene().Find("card")->GetComponent<UiRect>()->ScreenRect();
        const float unit = r.width / cardSize.x; // pixels per reference unit, the card's scale included
        const std::string at = std::to_string(int(display.x)) + "x" + std::to_string(int(display.y));
        EXPECT_GE(unit, std::min(kReadableUnit, 0.94f * display.y / cardSize.y) - 1e-3f) << at;
        EXPECT_LE(r.width, display.x) << at;
        EXPECT_LE(r.height, display.y) << at;
        EXPECT_GE(r.x, 0) << at;
    }
}

// The lines panel of a city with water holds two counters more; on an
// upright window, whose width sets the interface's size, it still fits.
TEST(ResizeLayout, LinesPanelStaysWithinTheWindowWithEveryCounter) {
    for (const char* city : {"Madrid", "Kyoto"}) {
        Vec2 size{1280, 720};
        Engine engine({std::make_unique<ResizableDisplay>(size), CreateMemoryStore(), nullptr, 1});
        std::unique_ptr<UserProgress> progress = UserProgress::Load(engine);
        engine.RegisterScene(city, [city, &progress](Scene& s) { BuildCityScene(s, city, *progress); });
        engine.LoadScene(city);
        for (Vec2 display : {Vec2{1280, 720}, Vec2{640, 480}, Vec2{1920, 1080}, Vec2{640, 960},
                             Vec2{1000, 1400}, Vec2{720, 1280}}) {
            size = display;
            engine.Step(1 / 60.0f);
            const std::string at = std::string(city) + " " + std::to_string(int(display.x)) + "x" +
                                   std::to_string(int(display.y));
            for (const char* name : {"lines-panel", "locomotive-counter", "station-counter",
                                     "carriage-counter", "crossing-counter"}) {
                Object* element = engine.ActiveScene()->Find(name);
                if (!element) continue; // a counter the city does not need
                const Rect r = element->GetComponent<UiRect>()->ScreenRect();
                EXPECT_GE(r.x, 0) << at << " " << name;
                EXPECT_LE(r.x + r.width, display.x) << at << " " << name;
            }
        }
        engine.Shutdown();
        progress.reset();
    }
}

} // namespace
} // namespace octo
