#include "scenes/MenuScene.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/Cities.h"
#include "game/progress/BestScore.h"
#include "game/progress/CityUnlock.h"
#include "game/progress/TotalScore.h"
#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Display.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/DesktopKeys.h"
#include "scenes/Theme.h"
#include "scenes/UiBuilder.h"
#include "ui/AdsInit.h"
#include "ui/MenuButton.h"
#include "ui/PlayButton.h"
#include "ui/ScoreCounter.h"
#include "ui/SetTargetFrameRate.h"
#include "ui/TotalScoreLabel.h"
#include "ui/Unlocker.h"

namespace octo {
namespace {

constexpr Rgba kLocked{0.55f, 0.57f, 0.60f, 1};

} // namespace

void BuildMenuScene(Scene& scene, UserProgress& progress, const std::string& adsAppKey, bool quitButton) {
    Object& cameraObject = scene.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(theme::kCameraSize);
    camera.SetBackgroundColor(theme::kPaper);

    Object& app = scene.CreateObject("App");
    app.AddComponent<SetTargetFrameRate>();
    app.AddComponent<AdsInit>().appKey = adsAppKey;
    PlayButton& play = app.AddComponent<PlayButton>();
    play.Progress = &progress;
    QuitButton& quit = app.AddComponent<QuitButton>();

    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The title, the total and "Continue", grown as one on small screens.
    Object& header = MakePanel(canvas, "menu-header", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {1200, 420}});
    MakeText(header, "title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -90}, {1200, 140}}, "Octoline", 120,
             theme::kInk, true);
    Text& total = MakeText(header, "total-score", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -225}, {1200, 60}},
                           "0", 40, theme::kInk, true);
    MakeText(header, "total-score-caption", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -275}, {1200, 40}},
             "total score", 30, theme::kInkSoft);
    canvas.AddComponent<total_score>().Totalscore = &total;

    Engine& engine = scene.GetEngine();
    const std::string savedCity = progress.SavedGame() ? progress.SavedCity() : std::string();
    const bool canContinue = IsCityName(savedCity);
    if (canContinue) {
        // Opens the city without a restart, so its game resumes.
        MakeButton(header, "continue", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -320}, {520, 90}},
                   "Continue " + savedCity, theme::kInk, [&engine, &progress, savedCity] {
                       progress.AskResumePaused();
                       engine.LoadScene(savedCity);
                   });
    }

    // The question before a saved game is dropped: "confirm" starts the city
    // chosen, "cancel" keeps the saved game. Built after the city buttons so
    // it lies over them.
    struct Ask : Question {
        std::string savedCity;
        std::string city;
    };
    std::shared_ptr<Ask> ask;
    if (progress.SavedGame()) {
        ask = std::make_shared<Ask>();
        ask->savedCity = savedCity;
    }

    const auto& cities = CityNames();
    std::vector<UiRect*> buttons;
    const int64_t totalScore = ReadTotalScore(engine.Store());
    unlocker& unlock = canvas.AddComponent<unlocker>();
    // The size that fits the longest name (bold glyphs run about 0.62 em wide).
    size_t longest = 1;
    for (const std::string& city : cities)
        longest = std::max(longest, city.size());
    const float nameSize = std::min(46.0f, 300 * 0.8f / (0.62f * static_cast<float>(longest)));
    for (size_t i = 0; i < cities.size(); ++i) {
        const std::string& city = cities[i];
        UiPlacement p{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 130}};
        const bool open = IsCityOpen(city, totalScore);
        Button& button =
            MakeButton(canvas, city, p, city, open ? theme::kAccent : kLocked, [&play, city, ask] {
                if (!ask) {
                    play.Open(city);
                    return;
                }
                // Asked once, before the saved game is dropped.
                ask->city = city;
                ask->question->SetText("Start a new game in " + city + "?");
                ask->detail->SetText(ask->savedCity.empty()
                                         ? std::string("The saved game will be lost.")
                                         : "The saved game in " + ask->savedCity + " will be lost.");
                ask->panel->SetActive(true);
            });
        buttons.push_back(button.GetObject().GetComponent<UiRect>());
        // Every name at one size, raised to make room for a second line: the
        // best score here, or the lock and the total the city needs.
        if (Object* caption = button.GetObject().FindChild(city + "-caption")) {
            caption->GetComponent<UiRect>()->SetAnchors({0, 0.3f}, {1, 1});
            caption->GetComponent<Text>()->SetFontSize(nameSize);
        }
        if (open) {
            const int64_t best = ReadBestScore(engine.Store(), city);
            MakeText(button.GetObject(), city + "-best",
                     {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 28}, {280, 34}},
                     best > 0 ? "best " + std::to_string(best) : std::string("not played yet"), 30,
                     theme::kButtonText)
                .SetRaycastTarget(false);
        }
        if (auto threshold = UnlockThreshold(city)) {
            button.SetInteractable(false);
            unlock.cities.emplace_back(city, &button);
            if (!open) {
                const std::string needs = "over " + std::to_string(*threshold);
                const float half = 14.0f * static_cast<float>(needs.size()) * 0.55f;
                MakeImage(button.GetObject(), city + "-lock",
                          {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-half - 10, 28}, {30, 30}}, "lock",
                          theme::kButtonText, false);
                MakeText(button.GetObject(), city + "-needs",
                         {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {12, 28}, {240, 34}}, needs, 30,
                         theme::kButtonText)
                    .SetRaycastTarget(false);
            }
        }
    }

    // Five columns on a wide screen, two on a phone held upright, chosen
    // again whenever the window changes shape. On small screens everything
    // grows (see TouchGrowth) as far as the screen holds it, with fewer
    // columns where that lets it grow more.
    const Canvas& sizing = *canvas.GetComponent<Canvas>();
    const float headerHeight = canContinue ? 420.0f : 320.0f;
    canvas.AddComponent<LayoutOnResize>([buttons, &sizing, &header, headerHeight](Vec2 display) {
        const int count = static_cast<int>(buttons.size());
        const float unit = sizing.ScaleFactor(display);
        const Vec2 room{display.x / unit, display.y / unit};
        const float wanted = TouchGrowth(sizing, display, header.GetEngine().GetDisplay().PixelsPerPoint());
        const Vec2 cell{330, 170};
        int columns = display.y > display.x ? 2 : 5;
        float growth = 1;
        auto fits = [&](int c) {
            const int rows = (count + c - 1) / c;
            const float across = room.x * 0.98f / (cell.x * static_cast<float>(c));
            const float down = room.y * 0.98f / (headerHeight + cell.y * static_cast<float>(rows));
            return std::min({wanted, across, down});
        };
        if (wanted > 1) {
            growth = 0;
            for (int c = columns; c >= 2; --c)
                if (const float g = fits(c); g > growth + 1e-3f) growth = g, columns = c;
            growth = std::max(growth, 1.0f);
        }
        header.SetLocalScale({growth, growth, 1});
        const int rows = (count + columns - 1) / columns;
        // The grid stands in the middle of the room under the header.
        const float gridTop = room.y / 2 - headerHeight * growth;
        const float middle = growth > 1 ? (gridTop - room.y / 2) / 2 : -110;
        for (int i = 0; i < count; ++i) {
            const int column = i % columns, row = i / columns;
            buttons[static_cast<size_t>(i)]->SetAnchoredPosition(
                {cell.x * growth * (column - (columns - 1) / 2.0f),
                 middle - cell.y * growth * (row - (rows - 1) / 2.0f)});
            buttons[static_cast<size_t>(i)]->GetObject().SetLocalScale({growth, growth, 1});
        }
    });

    // A city opened since the menu last showed is named once, at the bottom.
    const std::optional<int64_t> seen = engine.Store().GetInt(kMenuTotalSeenKey);
    const std::vector<std::string> opened = CitiesOpenedBetween(seen.value_or(totalScore), totalScore);
    if (!seen || *seen != totalScore) engine.Store().SetInt(kMenuTotalSeenKey, totalScore);
    MakeText(canvas, "city-opened", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {1000, 50}},
             opened.empty() ? std::string() : ScoreCounter::OpenedWording(opened) + " — new to play", 34,
             theme::kAccent, true)
        .SetRaycastTarget(false);
    KeepReadable(*canvas.FindChild("city-opened"), sizing, {});

    if (quitButton)
        KeepReadable(MakeButton(canvas, "quit", {{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {200, 80}}, "Quit",
                                theme::kHudButton, [&quit] { quit.appquit(); })
                         .GetObject(),
                     sizing, {});
    if (ask) {
        // The question lives as long as the scene's buttons that hold it.
        Ask* asked = ask.get();
        static_cast<Question&>(*ask) =
            MakeQuestion(canvas, "New game", [&play, asked] { play.Open(asked->city); }, {});
    }

    DesktopKeys keys;
    // Escape takes the question back, as its cancel button does.
    keys.escape = [ask] {
        if (ask && ask->panel) ask->panel->SetActive(false);
    };
    AddDesktopKeys(scene, std::move(keys));
}

} // namespace octo
