// The player sees that the game is not being saved, and sees it go away once
// a save succeeds.
#include <gtest/gtest.h>

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/render/Text.h"
#include "platform/store/ForwardingStore.h"
#include "platform/store/KeyValueStore.h"
#include "ui/SaveNotice.h"

namespace octo {
namespace {

// A memory store whose disk trouble the test decides.
class TroubledStore final : public testing::ForwardingStore {
public:
    std::optional<StoreProblem> Problem() const override { return problem; }

    // Empty means no trouble. The test changes it between frames, and Problem() hands out whatever
    // it holds at the moment of the call.
    std::optional<StoreProblem> problem;
};

TEST(SaveNotice, ShowsWhySavesFailUntilOneSucceeds) {
    // The engine takes ownership of the store, so a reference is kept before the pointer is moved
    // away. It stays good only as long as the engine keeps the store.
    auto owned = std::make_unique<TroubledStore>();
    TroubledStore& store = *owned;
    Engine engine({CreateHeadlessDisplay(), std::move(owned), nullptr, 1});
    // Filled in by the scene's builder, so it must not be read before LoadScene has run.
    Text* label = nullptr;
    engine.RegisterScene("s", [&](Scene& scene) {
        Object& obj = scene.CreateObject("save-notice");
        label = &obj.AddComponent<Text>("", 20.0f, Rgba{1, 0, 0, 1});
        obj.AddComponent<SaveNotice>().Label = label;
    });
    ASSERT_TRUE(engine.LoadScene("s"));
    engine.Step(1 / 60.f);
    EXPECT_EQ(label->GetText(), "");

    const struct {
        StoreProblem::Kind kind;
        const char* shown;
    } cases[] = {{StoreProblem::Kind::DiskFull, "not saved \u2014 disk full"},
                 {StoreProblem::Kind::Busy, "not saved \u2014 store busy"},
                 {StoreProblem::Kind::Failed, "not saved \u2014 store error"}};
    for (const auto& c : cases) {
        // Only the kind decides the wording: the detail text is the same in each case and appears
        // in none of the expected labels.
        store.problem = StoreProblem{c.kind, "store.db: details"};
        engine.Step(1 / 60.f);
        engine.Step(1 / 60.f);
        EXPECT_EQ(label->GetText(), c.shown);
    }
    // With the problem gone, a single frame has to be enough to empty the label.
    store.problem.reset();
    engine.Step(1 / 60.f);
    EXPECT_EQ(label->GetText(), "");
}

} // namespace
} // namespace octo
