/*
 * Checks the pools that hand out passenger tokens: one factory per scene, one pool per station
 * kind, filled in advance by Init(). A token is taken with GetPassenger(), may be moved under
 * another object, and goes back to its pool through its own Return(). The fixture supplies an
 * engine with two scenes, since factories belong to a scene. LevelWithKinds() builds levels in
 * memory, so no asset files are needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/pools/PassengerPrefab.h"
#include "game/pools/PassengersFactory.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

constexpr Rgba kDark{0.1f, 0.1f, 0.1f, 1};
constexpr Rgba kLight{0.9f, 0.9f, 0.9f, 1};

// Kinds keep the order of shapes, and that position is the index later passed to GetPassenger().
// If tints is given, the prefabs keep the pointer, so the vector must still exist whenever a
// token's colour is set.
LevelProperties LevelWithKinds(std::vector<const char*> shapes, std::vector<Rgba>* tints = nullptr) {
    LevelProperties level;
    for (const char* shape : shapes) {
        StationProperty kind;
        kind.Shape = shape;
        kind.PassengerPrefab = MakePassengerPrefab(shape, [tints](Object&, Passenger& p) {
            p.Default = kDark;
            p.Selected = kLight;
            if (tints) p.Sprite.SetColor = [tints](Rgba c) { tints->push_back(c); };
        });
        level.StationsProperties.Stations.push_back(kind);
    }
    return level;
}

class PassengersFactoryTest : public ::testing::Test {
protected:
    PassengersFactoryTest() : engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}) {
        engine.RegisterScene("Madrid", [](Scene&) {});
        engine.RegisterScene("Kyoto", [](Scene&) {});
        engine.LoadScene("Madrid");
    }
    Scene& CurrentScene() { return *engine.ActiveScene(); }
    Engine engine;
};

TEST_F(PassengersFactoryTest, OneFactoryPerSceneWithOnePoolPerKind) {
    Scene& madrid = CurrentScene();
    PassengersFactory& factory = PassengersFactory::Of(madrid);
    EXPECT_EQ(&PassengersFactory::Of(madrid), &factory);
    EXPECT_EQ(factory.GetObject().Name(), "Factory");
    LevelProperties level = LevelWithKinds({"circle", "triangle", "square"});
    Object& tokens = madrid.CreateObject("Passengers");
    factory.Init(level, tokens);
    ASSERT_EQ(factory.PassengersPool.size(), 3u);
    // Init() makes all tokens at once, under the object it is given: three kinds times poolCount.
    EXPECT_EQ(tokens.ChildCount(), 3u * PassengersFactory::poolCount);

    // From here on the test uses only Kyoto's objects; the references to Madrid's scene and
    // factory are not touched again.
    engine.LoadScene("Kyoto");
    Scene& kyoto = CurrentScene();
    ASSERT_EQ(kyoto.Name(), "Kyoto");
    PassengersFactory& next = PassengersFactory::Of(kyoto);
    EXPECT_EQ(next.GetObject().Name(), "Factory");
    EXPECT_TRUE(next.PassengersPool.empty()) << "a new scene starts with fresh pools";
    next.Init(LevelWithKinds({"circle", "triangle", "square", "star", "drop"}),
              kyoto.CreateObject("Passengers"));
    EXPECT_EQ(next.PassengersPool.size(), 5u);
}

TEST_F(PassengersFactoryTest, TokensTakeTheirKindAndColourAndResetOnReturn) {
    Scene& scene = CurrentScene();
    std::vector<Rgba> tints;
    LevelProperties level = LevelWithKinds({"circle", "triangle"}, &tints);
    Object& tokens = scene.CreateObject("Passengers");
    PassengersFactory& factory = PassengersFactory::Of(scene);
    factory.Init(level, tokens);

    // Index 1 is the second shape, "triangle", and Light selects the token's Selected colour.
    Passenger* rider = factory.GetPassenger(1, ColorType::Light);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->TargetStationType, 1);
    EXPECT_EQ(rider->Sprite.Name, "triangle");
    EXPECT_TRUE(rider->GetObject().ActiveSelf());
    EXPECT_EQ(rider->Color(), kLight);
    ASSERT_FALSE(tints.empty());
    EXPECT_EQ(tints.back(), kLight) << "the drawing follows the token's colour";

    // A train lays the token out under itself; giving it back moves it home
    // without touching its local values.
    Object& train = scene.CreateObject("Train");
    train.SetLocalPosition({10, 0, 0});
    rider->GetObject().SetParent(&train);
    rider->GetObject().SetLocalPosition({1, 2, 0});
    rider->Return();
    EXPECT_EQ(rider->GetObject().Parent(), &tokens);
    EXPECT_EQ(rider->GetObject().LocalPosition(), Vec3(1, 2, 0));
    EXPECT_FALSE(rider->GetObject().ActiveSelf());
    // Return() puts back the Default colour, so the next user does not get a token still tinted
    // light.
    EXPECT_EQ(rider->Color(), kDark);
    EXPECT_EQ(tints.back(), kDark);

    // The other nine tokens made in advance are still ahead of the returned one.
    std::vector<Passenger*> waiting;
    // Starts at 1 because rider already took one of the poolCount tokens. Returned tokens join the
    // back of the queue, so these calls empty the rest of the pool and the one after them gets
    // rider again.
    for (int i = 1; i < PassengersFactory::poolCount; ++i)
        waiting.push_back(factory.GetPassenger(1, ColorType::Dark));
    for (Passenger* p : waiting)
        EXPECT_NE(p, rider);
    Passenger* again = factory.GetPassenger(1, ColorType::Dark);
    EXPECT_EQ(again, rider);
    EXPECT_EQ(again->Color(), kDark);
    // The count is still the number made by Init(), so the returned token was reused and no extra
    // one was created.
    EXPECT_EQ(factory.PassengersPool[1]->CreatedCount(), static_cast<size_t>(PassengersFactory::poolCount));
}

TEST_F(PassengersFactoryTest, BadKindsAndMissingTemplatesAreSafe) {
    Scene& scene = CurrentScene();
    LevelProperties level;
    StationProperty bare;
    bare.Shape = "hexagon"; // no token template: a bare token of the shape is made
    level.StationsProperties.Stations.push_back(bare);
    PassengersFactory& factory = PassengersFactory::Of(scene);
    factory.Init(level, scene.CreateObject("Passengers"));

    // With one kind, 0 is the only valid index; these two calls ask just below and just above it.
    EXPECT_EQ(factory.GetPassenger(-1, ColorType::Dark), nullptr);
    EXPECT_EQ(factory.GetPassenger(1, ColorType::Dark), nullptr);
    Passenger* token = factory.GetPassenger(0, ColorType::Dark);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->Sprite.Name, "hexagon");

    // The factory goes before its tokens: giving one back then does nothing.
    scene.Destroy(factory.GetObject());
    // Runs a frame between the destroy and the return, so the token is given back when its factory
    // is already gone.
    engine.Step(1 / 60.0f);
    token->Return();
    // A normal return switches the token off, so a token that is still active shows that nothing
    // was done.
    EXPECT_TRUE(token->GetObject().ActiveSelf());
    EXPECT_TRUE(PassengersFactory::Of(scene).PassengersPool.empty()) << "a destroyed factory is replaced";
}

} // namespace
} // namespace octo
