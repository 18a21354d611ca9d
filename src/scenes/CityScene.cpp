#include "scenes/CityScene.h"

#include <memory>

#include "city/CitySounds.h"
#include "city/GameController.h"
#include "city/SpawnController.h"
#include "game/camera/CameraZoom.h"
#include "game/level/Cities.h"
#include "game/level/LevelLoader.h"
#include "game/pools/PassengersFactory.h"
#include "game/progress/UserProgress.h"
#include "game/week/Clock.h"
#include "game/week/UpgradeHandler.h"
#include "lines/builder/LineBuilder.h"
#include "lines/builder/MapArea.h"
#include "lines/draw/LineRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/CityHud.h"
#include "scenes/ClockBesideScore.h"
#include "scenes/DesktopKeys.h"
#include "scenes/HoverCues.h"
#include "scenes/LinesPanelTemplate.h"
#include "scenes/LocomotiveTemplate.h"
#include "scenes/StationTemplate.h"
#include "scenes/Theme.h"
#include "scenes/UiBuilder.h"
#include "scenes/UndoOfferTemplate.h"
#include "scenes/UprightPlayArea.h"
#include "scenes/WaterLayer.h"
#include "stations/Station.h"
#include "ui/AdsInit.h"
#include "ui/DropDownMenu.h"
#include "ui/EndOfWeek.h"
#include "ui/FirstGameGuide.h"
#include "ui/GameOverPanel.h"
#include "ui/GameSummary.h"
#include "ui/LinesPanel.h"
#include "ui/MenuButton.h"
#include "ui/PausedLabel.h"
#include "ui/PlayButton.h"
#include "ui/SaveNotice.h"
#include "ui/ScoreCounter.h"
#include "ui/SetTargetFrameRate.h"
#include "ui/TrainlessLines.h"
#include "ui/UndoOffer.h"
#include "ui/UpgradeButton.h"

namespace octo {
namespace {

// The touchable ground behind everything, world units: wider than the view at its widest zoom.
constexpr float kMapAreaSize = 400.0f;
constexpr float kMapAreaZ = 100.0f;
// In front of every line piece: the builder's order counter starts at 0 and only goes down, slowly.
constexpr float kStationsTouchZ = theme::kStationsLayerZ;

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
    camera.SetTurnsUpright(true); // the play area fills an upright phone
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
    // The card, top to bottom: title, reason, score, the summary line and its
    // plot of passengers per day, the two ways out. The reason is as large as
    // the captions: a long city name takes it onto a second line, and the
    // card grows by that line.
    constexpr float kReasonSize = 28;
    constexpr float kReasonLine = 34;
    const std::string where = "A station of " + city;
    const std::string what = "was overcrowded for too long";
    const std::string reason = where + " " + what;
    const bool twoLines = FittedFontSize(reason, 740, kReasonSize, 0.55f) < kReasonSize;
    const float extra = twoLines ? kReasonLine : 0;
    const Vec2 cardSize{760, 680 + extra};
    Object& card = MakeImage(panel, "game-over-card",
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, cardSize}, "card", theme::kCard);
    MakeText(card, "game-over-title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {700, 90}}, "Game over", 72,
             theme::kInk, true);
    if (twoLines) {
        MakeText(card, "game-over-reason", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -132}, {740, kReasonLine}},
                 where, FittedFontSize(where, 740, kReasonSize, 0.55f), theme::kInkSoft);
        MakeText(card, "game-over-reason-end",
                 {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -132 - kReasonLine}, {740, kReasonLine}}, what,
                 kReasonSize, theme::kInkSoft);
    } else {
        MakeText(card, "game-over-reason", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -128}, {740, 44}}, reason,
                 kReasonSize, theme::kInkSoft);
    }
    // Below the reason, top to bottom.
    auto at = [extra](float y) { return Vec2{0, y - extra}; };
    gameOver.ScoreLabel =
        &MakeText(card, "game-over-score", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at(-172), {700, 70}}, "Score 0",
                  56, theme::kInk, true);
    // The score and the deliveries count different things: each says what.
    MakeText(card, "game-over-score-caption", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at(-240), {700, 34}},
             GameSummary::kScoreWording, 28, theme::kInkSoft);
    // Counts all game long, so it sits on the always active canvas.
    GameSummary& summary = canvas.AddComponent<GameSummary>();
    summary.Details = &MakeText(card, "game-over-summary",
                                {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at(-290), {700, 40}}, "", 28, theme::kInk);
    MakeText(card, "game-over-plot-caption", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at(-340), {700, 34}},
             "passengers delivered to their shape, per day", 28, theme::kInkSoft);
    MakeImage(card, "game-over-plot-base", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at(-504), {600, 3}}, "white",
              theme::kInkSoft, false);
    summary.Plot =
        &MakePanel(card, "game-over-plot", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at(-380), {580, 124}});
    MakeRaisedButton(card, "restart", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-180, 50}, {320, 100}}, "Play again",
                     theme::kAccent, [&gameOver] { gameOver.Restart(); });
    MakeRaisedButton(card, "menu", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {180, 50}, {320, 100}}, "Menu",
                     theme::kInk, [&gameOver] { gameOver.ToMenu(); });
    KeepReadable(card, *canvas.GetComponent<Canvas>(), cardSize);
    gameOver.Card = &card;
    panel.SetActive(false);
    return gameOver;
}

// The week clock: a face, a hand that turns once per phase, and the day's name.
Clock& MakeClock(Object& corner, const Canvas& canvas, const Text& score) {
    Object& face =
        MakeImage(corner, "clock", {{1, 1}, {1, 1}, {1, 1}, {}, {}}, "circle", theme::kClockDay, false);
    Object& hand = MakeImage(face, "clock-hand", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "clock-hand",
                             theme::kClockNight, false);
    Text& day =
        MakeText(corner, "clock-day", {{1, 1}, {1, 1}, {1, 1}, {}, {140, 50}}, "SUN", 34, theme::kInk, true);
    // Wide windows: in the top band beside the score, clear of the map below
    // where stations are placed. Upright ones have no room there beside the
    // speed buttons, but room under the score above the map.
    face.AddComponent<ClockBesideScore>(canvas, *face.GetComponent<UiRect>(),
                                        *day.GetObject().GetComponent<UiRect>(), score);
    day.SetAlignment(TextAlign::Right);
    Clock& clock = face.AddComponent<Clock>();
    clock.Arrow = hand.GetComponent<Image>();
    clock.Background = face.GetComponent<Image>();
    clock.DayOfWeekLabel = &day;
    clock.DayColor = theme::kClockDay;
    clock.NightColor = theme::kClockNight;
    return clock;
}

// Pause, play and double speed, side by side at the top of the screen.
DropDownMenu& MakeSpeedControl(Object& canvas) {
    Object& group = MakePanel(canvas, "speed", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {330, 90}});
    DropDownMenu& menu = group.AddComponent<DropDownMenu>();
    Button* buttons[3];
    const char* names[3] = {"pause", "play", "speed-up"};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = &MakeButton(group, names[i],
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {110.0f * (i - 1), 0}, {90, 90}},
                                 "", theme::kInk, [] {});
        MakeImage(buttons[i]->GetObject(), std::string(names[i]) + "-icon",
                  {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-36, -36}}, names[i], theme::kButtonText, false);
    }
    menu.pauseButton = buttons[0];
    menu.playButton = buttons[1];
    menu.speedUpButton = buttons[2];
    return menu;
}

// The week-end dialog, hidden until a week ends; one button per choice.
EndOfWeek& MakeEndOfWeek(Object& canvas) {
    Object& panel =
        MakeImage(canvas, "end-of-week", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "white", theme::kDim);
    EndOfWeek& dialog = panel.AddComponent<EndOfWeek>();
    Object& card =
        MakeImage(panel, "end-of-week-card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 560}},
                  "card", theme::kCard);
    dialog._title =
        &MakeText(card, "end-of-week-title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {900, 90}}, "Week 1",
                  72, theme::kInk, true);
    MakeText(card, "end-of-week-hint", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -140}, {900, 44}},
             "Choose one reward", 30, theme::kInkSoft);
    // Under the choices: why a new line now would carry nobody.
    MakeText(card, "end-of-week-note", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {960, 34}}, "", 26,
             theme::kWarning, true)
        .SetRaycastTarget(false);
    dialog._buttonsParent =
        &MakePanel(card, "end-of-week-choices", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {960, 300}});
    dialog._buttonPrefab = Prefab{
        "UpgradeButton", [](Object& obj) {
            UiPlacement p{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {270, 300}};
            UiRect& rect = obj.AddComponent<UiRect>();
            rect.SetSizeDelta(p.size);
            Image& background = obj.AddComponent<Image>("rounded-rect", theme::kAccent);
            (void)background;
            Button& button = obj.AddComponent<Button>();
            UpgradeButton& upgrade = obj.AddComponent<UpgradeButton>();
            upgrade._button = &button;
            upgrade._image = MakeImage(obj, "icon", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {150, 150}},
                                       "white", theme::kButtonText, false)
                                 .GetComponent<Image>();
            upgrade._text = &MakeText(obj, "caption", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {250, 60}},
                                      "", 32, theme::kButtonText, true);
        }};
    // Side by side on a wide screen; on an upright one two to a row, the
    // card as tall as that needs, so it can grow to stay readable.
    auto upright = std::make_shared<bool>(false);
    auto placeChoices = [upright](const std::vector<Object*>& choices) {
        const size_t n = choices.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 at{310.0f * (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2), 0};
            if (*upright) {
                const size_t rows = (n + 1) / 2, row = i / 2;
                const size_t inRow = std::min<size_t>(2, n - row * 2);
                at = {310.0f * (static_cast<float>(i % 2) - (static_cast<float>(inRow) - 1) / 2),
                      330.0f * ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row))};
            }
            choices[i]->GetComponent<UiRect>()->SetAnchoredPosition(at);
        }
    };
    const Canvas& sizing = *canvas.GetComponent<Canvas>();
    Object& choicesPanel = *dialog._buttonsParent;
    card.AddComponent<LayoutOnResize>([&card, &sizing, &choicesPanel, upright, placeChoices](Vec2 display) {
        *upright = display.y > display.x;
        std::vector<Object*> shown;
        for (size_t i = 0; i < choicesPanel.ChildCount(); ++i)
            if (Object* c = choicesPanel.Child(i); c->ActiveSelf()) shown.push_back(c);
        // Room for every choice the city may offer.
        const float rows =
            *upright ? static_cast<float>((std::max<size_t>(choicesPanel.ChildCount(), 3) + 1) / 2) : 1;
        const Vec2 choices = *upright ? Vec2{620, 330 * rows} : Vec2{960, 300};
        const Vec2 size{*upright ? 700.0f : 1000.0f, choices.y + 260};
        card.GetComponent<UiRect>()->SetSizeDelta(size);
        choicesPanel.GetComponent<UiRect>()->SetSizeDelta(choices);
        placeChoices(shown);
        // As KeepReadable does, with the size of the moment.
        const float unit = sizing.ScaleFactor(display);
        const float points = PointsPerUnit(sizing, display, card.GetEngine().GetDisplay().PixelsPerPoint());
        const float room = std::min(display.x / (size.x * unit), display.y / (size.y * unit));
        const float grow = std::min(std::max(1.0f, kReadableUnit / points), std::max(1.0f, room * 0.94f));
        card.SetLocalScale({grow, grow, 1});
    });
    // Named by type once initialised, so scripts can find them.
    dialog._layout = [placeChoices](const std::vector<UpgradeButton*>& buttons) {
        std::vector<Object*> choices;
        for (UpgradeButton* b : buttons)
            choices.push_back(&b->GetObject());
        placeChoices(choices);
        for (size_t i = 0; i < buttons.size(); ++i) {
            Object& obj = buttons[i]->GetObject();
            obj.SetName("upgrade-" + std::string(UpgradeTypeName(buttons[i]->Type())));
            if (Text* caption = buttons[i]->_text)
                caption->SetFontSize(FittedFontSize(caption->GetText(), 236, 32));
            // A train is drawn as a pill on the map: the same shape here.
            if (buttons[i]->GetUpgrade().Icon == "locomotive")
                if (UiRect* icon = obj.FindChild("icon")->GetComponent<UiRect>()) {
                    icon->SetSizeDelta({170, 80});
                    icon->SetAnchoredPosition({0, -75});
                }
        }
    };
    panel.SetActive(false);
    return dialog;
}

} // namespace

void BuildCityScene(Scene& scene, const std::string& city, UserProgress& progress,
                    const std::string& adsAppKey) {
    LevelLoadResult loaded = LoadCity(city);
    if (!loaded.Ok()) {
        LogError() << "octoline: " << loaded.ErrorText();
        BuildBrokenCity(scene, city, loaded.Errors.empty() ? "broken level file" : loaded.Errors.front());
        return;
    }
    Object& levelObject = scene.CreateObject("Level");
    LevelData& level = levelObject.AddComponent<LevelHolder>(std::move(*loaded.Level)).Data;
    AttachStationPrefabs(level);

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
    // Where stations are placed: clear of the top band, and far enough above
    // the lines panel that a station on the lowest row (its centre may round
    // a quarter unit below the edge) keeps its countdown ring off the panel.
    Object& spawnArea =
        MakePanel(canvas, "spawn-area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 20}, {-360, -360}});
    // The top corners, each grown as one on small screens (see CityHud).
    Object& hudLeft = MakePanel(canvas, "hud-left", {{0, 1}, {0, 1}, {0, 1}, {}, {400, 230}});
    Object& hudRight = MakePanel(canvas, "hud-right", {{1, 1}, {1, 1}, {1, 1}, {}, {720, 230}});
    MakeText(hudLeft, "city-name", {{0, 1}, {0, 1}, {0, 1}, {40, -30}, {600, 60}}, city, 40, theme::kInk,
             true)
        .SetAlignment(TextAlign::Left);
    ScoreCounter& score = MakeText(hudRight, "score", {{1, 1}, {1, 1}, {1, 1}, {-40, -30}, {400, 60}}, "0",
                                   44, theme::kInk, true)
                              .GetObject()
                              .AddComponent<ScoreCounter>();
    score.Progress = &progress;
    score._label = score.GetObject().GetComponent<Text>();
    score._label->SetAlignment(TextAlign::Right);
    // A city the total opens is announced for a moment under the score.
    score.OpenedNotice = &MakeText(hudRight, "city-opened", {{1, 1}, {1, 1}, {1, 1}, {-40, -100}, {700, 44}},
                                   "", 30, theme::kAccent, true);
    score.OpenedNotice->SetAlignment(TextAlign::Right);
    score.OpenedNotice->SetRaycastTarget(false);

    Object& app = scene.CreateObject("App");
    app.AddComponent<SetTargetFrameRate>();
    app.AddComponent<AdsInit>().appKey = adsAppKey;
    RestartButton& restart = app.AddComponent<RestartButton>();
    restart.Progress = &progress;
    // Asks first: a restart drops the game in progress. Filled in below, once
    // the question (drawn over everything) is built.
    auto askRestart = std::make_shared<std::function<void()>>();
    MakeButton(hudLeft, "restart", {{0, 1}, {0, 1}, {0, 1}, {40, -96}, {170, kTouchUnits}}, "Restart",
               theme::kHudButton, [askRestart] {
                   if (*askRestart) (*askRestart)();
               });
    MenuButton& menu = MakeButton(hudLeft, "menu", {{0, 1}, {0, 1}, {0, 1}, {225, -96}, {150, kTouchUnits}},
                                  "Menu", theme::kHudButton, [] {})
                           .GetObject()
                           .AddComponent<MenuButton>();
    DropDownMenu& speed = MakeSpeedControl(canvas);
    speed.Progress = &progress;
    Clock& clock = MakeClock(hudRight, *canvas.GetComponent<Canvas>(), *score._label);
    BuildWaterLayer(map, level.Properties.Water, clock);
    LinesPanelCounters counters;
    counters.crossings = !level.Properties.Water.empty();
    for (const Upgrade& upgrade : level.Upgrades.Upgrades)
        counters.carriages = counters.carriages || upgrade.Type == UpgradeType::Carrige;
    const LinesPanelParts panel = BuildLinesPanel(scene, canvas, counters);
    UndoOffer& undo = BuildUndoOffer(canvas, panel.panel->GetObject());
    EndOfWeek& dialog = MakeEndOfWeek(canvas);
    GameOverPanel& gameOver = MakeGameOverPanel(canvas, city);
    gameOver.Progress = &progress;
    GameSummary& summary = *canvas.GetComponent<GameSummary>();
    summary.Progress = &progress;
    summary.WeekClock = &clock;
    // In the bottom right corner, beside the lines panel and outside the map's
    // spawn area; created last, so it stays over the game-over card too.
    SaveNotice& notice = MakeText(canvas, "save-notice", {{1, 0}, {1, 0}, {1, 0}, {-30, 40}, {380, 40}}, "",
                                  24, theme::kWarning, true)
                             .GetObject()
                             .AddComponent<SaveNotice>();
    notice.Label = notice.GetObject().GetComponent<Text>();
    notice.Label->SetAlignment(TextAlign::Right);

    Object& spawnerObject = scene.CreateObject("Spawner");
    SpawnController& spawner = spawnerObject.AddComponent<SpawnController>();
    spawner._progress = &progress;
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
    scene.CreateObject("HoverCues").AddComponent<HoverCues>();

    Object& controllerObject = scene.CreateObject("GameController");
    GameController& controller = controllerObject.AddComponent<GameController>();
    controller._progress = &progress;
    controller._spawnController = &spawner;
    controller._levelProperties = &level.Properties;
    controller._mainCamera = &zoom;
    controller.GameLost.SubscribeForever(
        [&gameOver](int32_t reached, Station& station) { gameOver.Show(reached, &station.GetObject()); });
    summary.Game = &controller;
    controller._lineBuilder = &builder;

    UpgradeHandler& upgrades = scene.CreateObject("UpgradeHandler").AddComponent<UpgradeHandler>();
    upgrades.Progress = &progress;
    upgrades._upgrades = &level.Upgrades;
    dialog.Follow(upgrades);
    upgrades.WeekClock = &clock;
    controller._upgradeHandler = &upgrades;
    controller._clock = &clock;

    // Leaving for the menu saves first, so the game resumes as it was left.
    auto save = [&controller] {
        if (!controller.IsGameOver()) controller.UpdateProgress();
    };
    menu.BeforeOpen = save;

    // The restart question, over everything but the save notice. The game
    // stands still while it is asked and goes on as it was if cancelled.
    Engine& engine = scene.GetEngine();
    auto resumeAfter = std::make_shared<bool>(false);
    auto keepPlaying = [resumeAfter, &progress] {
        if (*resumeAfter) progress.PauseOff();
        *resumeAfter = false;
    };
    const Question restartQuestion = MakeQuestion(
        canvas, "Restart", [&restart, city] { restart.Open(city); }, keepPlaying);
    restartQuestion.question->SetText("Restart " + city + "?");
    restartQuestion.detail->SetText("The game in progress will be lost.");
    Object* asking = restartQuestion.panel;
    *askRestart = [asking, resumeAfter, &engine, &controller, &progress] {
        if (controller.IsGameOver()) return;
        *resumeAfter = engine.GetTime().Scale() != 0;
        if (*resumeAfter) progress.Pause();
        asking->SetActive(true);
    };

    // Keys change the speed only while the player could press the buttons:
    // not while the week-end dialog or the restart question waits or after
    // the game is lost.
    auto free = [&controller, &upgrades, asking] {
        return !controller.IsGameOver() && !upgrades.IsChoosing() && !asking->ActiveSelf();
    };
    speed.Held = [free] { return !free(); };
    DesktopKeys keys;
    keys.space = [&engine, &progress, free] {
        if (!free()) return;
        if (engine.GetTime().Scale() == 0)
            progress.PauseOff();
        else
            progress.Pause();
    };
    keys.digit1 = [&progress, free] {
        if (free()) progress.Play();
    };
    keys.digit2 = [&progress, free] {
        if (free()) progress.SpeedUp();
    };
    // Escape takes the restart question back, as its cancel button does.
    keys.escape = [&menu, asking, keepPlaying] {
        if (!asking->ActiveSelf()) {
            menu.Open();
            return;
        }
        asking->SetActive(false);
        keepPlaying();
    };
    CitySounds& sounds = scene.CreateObject("Sounds").AddComponent<CitySounds>();
    sounds.Game = &controller;
    sounds.Upgrades = &upgrades;
    sounds.MutedLabel = &MakeText(hudLeft, "sound-off", {{0, 1}, {0, 1}, {0, 1}, {40, -186}, {400, 44}},
                                  "Sound off (M)", 28, theme::kInkSoft);
    sounds.MutedLabel->SetAlignment(TextAlign::Left);
    keys.mute = [&sounds] { sounds.ToggleMuted(); };

    // The first games' walk-through, one line above the play area where no
    // station is ever placed. Its "Skip" stands beside the speed buttons, out
    // of reach of every station and end marker.
    Object& guideRow = MakePanel(canvas, "guide", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {1400, 44}});
    Text& hint = MakeText(guideRow, "first-line-hint",
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1400, 40}}, "", 32, theme::kInk);
    hint.SetRaycastTarget(false);
    FirstGameGuide& guide = guideRow.AddComponent<FirstGameGuide>();
    guide.Game = &controller;
    guide.Upgrades = &upgrades;
    guide.Label = &hint;
    guide.SkipButton =
        &MakeButton(canvas, "skip", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {290, -35}, {120, kTouchUnits}}, "Skip",
                    theme::kHudButton, [&guide] { guide.Skip(); })
             .GetObject();
    keys.background = [&engine, &progress, free] {
        if (free() && engine.GetTime().Scale() != 0) progress.Pause();
        // A window in the background may be closed for good: its game goes to disk now.
        engine.Store().CommitSoon();
    };
    AddDesktopKeys(scene, std::move(keys));
    ConnectLinesPanel(panel, controller);
    undo.Game = &controller;
    TrainlessLines& trainless = scene.CreateObject("TrainlessLines").AddComponent<TrainlessLines>();
    trainless.Game = &controller;
    trainless.Builder = &builder;
    trainless.Panel = panel.panel;
    trainless.Dialog = &dialog.GetObject();
    trainless.DialogNote =
        dialog.GetObject().FindChild("end-of-week-card")->FindChild("end-of-week-note")->GetComponent<Text>();

    // Left of the speed buttons, where the eye goes to resume (the right
    // side holds the walk-through's Skip).
    Text& pausedText = MakeText(canvas, "paused", {{0.5f, 1}, {0.5f, 1}, {1, 1}, {-190, -42}, {300, 64}}, "",
                                44, theme::kAccent, true);
    pausedText.SetAlignment(TextAlign::Right);
    pausedText.SetRaycastTarget(false);
    PausedLabel& paused = pausedText.GetObject().AddComponent<PausedLabel>();
    paused.Progress = &progress;
    paused.Label = &pausedText;
    paused.Held = [free] { return !free(); };
    LayOutCityHud(canvas,
                  {&hudLeft, &hudRight, &speed.GetObject(), &pausedText, guide.SkipButton, &guideRow, &hint});
    // On an upright screen the turned map keeps its stations clear of the
    // top band's rows and of the lines panel (laid out above first); in the
    // first games also of the walk-through's line. The row of "Paused" and
    // "Skip" is one of the lasting rows: "Paused" shows whenever the game
    // stands still, and "Skip" would take a tap meant for a station.
    // A wide screen whose grown interface stands in rows does the same.
    PlayAreaBounds bounds;
    bounds.top = {hudLeft.GetComponent<UiRect>(),
                  hudRight.GetComponent<UiRect>(),
                  speed.GetObject().GetComponent<UiRect>(),
                  clock.Background->GetObject().GetComponent<UiRect>(),
                  pausedText.GetObject().GetComponent<UiRect>(),
                  guide.SkipButton->GetComponent<UiRect>()};
    bounds.guideRows = {guideRow.GetComponent<UiRect>()};
    bounds.guided = [&engine] {
        return FirstGameGuide::StepsDone(engine.Store()) != FirstGameGuide::kAllDone;
    };
    bounds.rows = [&engine, &hudCanvas = *canvas.GetComponent<Canvas>()](Vec2 display) {
        return HudShapeFor(hudCanvas, display, engine.GetDisplay().PixelsPerPoint()).rows;
    };
    bounds.bottom = panel.panel->GetObject().GetComponent<UiRect>();
    bounds.stations = area;
    // The ring around a station on the row nearest the part's edge (rows lie
    // half a unit apart, so up to a quarter unit beyond it).
    bounds.reach = theme::kCountdownSize / 2 + 0.25f;
    KeepPlayAreaBetween(scene.CreateObject("PlayAreaPlace"), camera, std::move(bounds));

    // Drawn over everything else but the save notice.
    asking->SetAsLastSibling();
    notice.GetObject().SetAsLastSibling();
}

} // namespace octo
