#include "scenes/CityScene.h"

#include "city/GameController.h"
#include "game/camera/CameraZoom.h"
#include "game/level/Cities.h"
#include "game/level/LevelLoader.h"
#include "game/pools/PassengersFactory.h"
#include "game/spawn/SpawnController.h"
#include "lines/builder/LineBuilder.h"
#include "lines/builder/MapArea.h"
#include "lines/draw/LineRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "scenes/LinesPanelTemplate.h"
#include "scenes/LocomotiveTemplate.h"
#include "scenes/StationTemplate.h"
#include "scenes/Theme.h"
#include "scenes/UiBuilder.h"
#include "ui/GameOverPanel.h"
#include "ui/SaveNotice.h"
#include "ui/ScoreLabel.h"

namespace octo {
namespace {

// The touchable ground behind everything, world units: wider than the view at its widest zoom.
constexpr float kMapAreaSize = 400.0f;
constexpr float kMapAreaZ = 100.0f;
// In front of every line piece: the builder's order counter starts at 0 and only goes down, slowly.
constexpr float kStationsTouchZ = -1000.0f;

// Keeps the city's level data alive for as long as the scene: the spawner,
// the pools and the controller all point into it.
class LevelHolder : public Component {
public:
    explicit LevelHolder(LevelData data) : Data(std::move(data)) {}
    LevelData Data;
};

Camera& MakeCamera(Scene& scene) {
    Object& obj = scene.CreateObject("Main Camera");
    Camera& camera = obj.AddComponent<Camera>();
    camera.SetOrthographicSize(theme::kCameraSize);
    camera.SetFitAspect(theme::kPlayAreaAspect);
    camera.SetBackgroundColor(theme::kPaper);
    return camera;
}

Canvas& MakeCanvas(Scene& scene) {
    Object& obj = scene.CreateObject("Canvas");
    return obj.AddComponent<Canvas>();
}

void BuildBrokenCity(Scene& scene, const std::string& city, const std::string& problem) {
    MakeCamera(scene);
    Object& canvas = MakeCanvas(scene).GetObject();
    MakeText(canvas, "title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {1400, 90}},
             city + " cannot be opened", 64, theme::kInk, true);
    MakeText(canvas, "problem", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1700, 60}}, problem, 30,
             theme::kInkSoft);
    Engine& engine = scene.GetEngine();
    MakeButton(canvas, "menu", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {320, 96}}, "Menu",
               theme::kAccent, [&engine] { engine.LoadScene("Menu"); });
}

GameOverPanel& MakeGameOverPanel(Object& canvas, const std::string& city) {
    Object& panel =
        MakeImage(canvas, "game-over", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "white", theme::kDim);
    GameOverPanel& gameOver = panel.AddComponent<GameOverPanel>();
    gameOver.City = city;
    gameOver.Backdrop = panel.GetComponent<Image>();
    gameOver.DimAlpha = theme::kDim.a;
    Object& card =
        MakeImage(panel, "game-over-card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {760, 500}}, "card",
                  theme::kCard);
    MakeText(card, "game-over-title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {700, 90}}, "Game over", 72,
             theme::kInk, true);
    MakeText(card, "game-over-reason", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -150}, {700, 50}},
             "A station of " + city + " was overcrowded for too long", 28, theme::kInkSoft);
    gameOver.ScoreLabel =
        &MakeText(card, "game-over-score", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {700, 80}},
                  "Score 0", 56, theme::kInk, true);
    MakeRaisedButton(card, "restart", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-180, 60}, {320, 100}}, "Play again",
                     theme::kAccent, [&gameOver] { gameOver.Restart(); });
    MakeRaisedButton(card, "menu", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {180, 60}, {320, 100}}, "Menu",
                     theme::kInk, [&gameOver] { gameOver.ToMenu(); });
    KeepReadable(card, *canvas.GetComponent<Canvas>(), {760, 500});
    gameOver.Card = &card;
    panel.SetActive(false);
    return gameOver;
}

} // namespace

void BuildCityScene(Scene& scene, const std::string& city) {
    LevelLoadResult loaded = LoadCity(city);
    if (!loaded.Ok()) {
        LogError() << "octoline: " << loaded.ErrorText();
        BuildBrokenCity(scene, city, loaded.Errors.empty() ? "broken level file" : loaded.Errors.front());
        return;
    }
    Object& levelObject = scene.CreateObject("Level");
    LevelData& level = levelObject.AddComponent<LevelHolder>(std::move(*loaded.Level)).Data;
    for (StationProperty& kind : level.Properties.StationsProperties.Stations) {
        kind.StationPrefab = MakeStationPrefab(kind.Shape);
        kind.PassengerPrefab = MakeTokenPrefab(kind.Shape);
    }

    Camera& camera = MakeCamera(scene);
    CameraZoom& zoom = camera.GetObject().AddComponent<CameraZoom>();
    zoom.camera = &camera;
    zoom.zoomDuration = 2.0f;
    zoom.maxScale = 10.0f;

    // The map: every container sits at the world origin, unrotated and
    // unscaled, so station, line and world coordinates coincide.
    Object& map = scene.CreateObject("Map");
    map.SetTag("Respawn");
    Object& lines = map.CreateChild("Lines");
    Object& stations = map.CreateChild("Stations");
    // Trains stay at the world origin: their saved positions are world positions in the map's plane.
    Object& trains = map.CreateChild("Trains");
    // A line dragged out follows the finger over the ground, the stations and
    // the drawn lines (pieces sit under their line's renderer object), each
    // of which has a parent tagged "Respawn". Stations take touches before
    // any line piece: their container stands in front of every draw order
    // the builder hands out, while their positions (local) stay in the plane.
    CreateMapArea(map, {0, 0}, {kMapAreaSize, kMapAreaSize}, kMapAreaZ);
    stations.SetTag(kMapTag);
    stations.SetLocalPosition({0, 0, kStationsTouchZ});
    Object& pool = scene.CreateObject("Passengers");

    Object& canvas = MakeCanvas(scene).GetObject();
    Object& spawnArea =
        MakePanel(canvas, "spawn-area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -10}, {-360, -300}});
    MakeText(canvas, "city-name", {{0, 1}, {0, 1}, {0, 1}, {40, -30}, {600, 60}}, city, 40, theme::kInk, true)
        .SetAlignment(TextAlign::Left);
    ScoreLabel& score =
        MakeText(canvas, "score", {{1, 1}, {1, 1}, {1, 1}, {-40, -30}, {400, 60}}, "0", 44, theme::kInk, true)
            .GetObject()
            .AddComponent<ScoreLabel>();
    score.Label = score.GetObject().GetComponent<Text>();
    score.Label->SetAlignment(TextAlign::Right);
    const LinesPanelParts panel = BuildLinesPanel(scene, canvas);
    GameOverPanel& gameOver = MakeGameOverPanel(canvas, city);
    // Over everything else, the game-over card included: a lost save matters most there.
    SaveNotice& notice = MakeText(canvas, "save-notice", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {900, 40}},
                                  "", 26, theme::kWarning, true)
                             .GetObject()
                             .AddComponent<SaveNotice>();
    notice.Label = notice.GetObject().GetComponent<Text>();

    Object& spawnerObject = scene.CreateObject("Spawner");
    SpawnController& spawner = spawnerObject.AddComponent<SpawnController>();
    spawner._levelProperties = &level.Properties;
    spawner._stationsParent = &stations;
    spawner._passengersParent = &pool;
    spawner._lineRendererParent = &lines;
    spawner._locomotivePrefab = MakeLocomotivePrefab();
    spawner._locomotivesParent = &trains;
    spawner._lineRendererPrefab = Prefab{"LineRenderer", [](Object& obj) {
                                             obj.SetTag(kMapTag);
                                             obj.AddComponent<LineRenderer>();
                                         }};
    UiRect* area = spawnArea.GetComponent<UiRect>();
    spawner._stationsSpawnArea = [area] {
        std::array<Vec3, 4> corners;
        area->GetPlayAreaWorldCorners(corners.data());
        return corners;
    };

    LineBuilder& builder = scene.CreateObject("LineBuilder").AddComponent<LineBuilder>();

    Object& controllerObject = scene.CreateObject("GameController");
    GameController& controller = controllerObject.AddComponent<GameController>();
    controller._spawnController = &spawner;
    controller._levelProperties = &level.Properties;
    controller._mainCamera = &zoom;
    controller._gameOver = &gameOver;
    controller._lineBuilder = &builder;
    ConnectLinesPanel(panel, controller);
}

} // namespace octo
