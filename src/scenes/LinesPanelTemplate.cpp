#include "scenes/LinesPanelTemplate.h"

#include <algorithm>

#include "city/GameController.h"
#include "game/level/LevelProperties.h"
#include "lines/Line.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "scenes/Theme.h"
#include "scenes/UiBuilder.h"
#include "stations/Station.h"
#include "trains/LocomotiveDragFromLine.h"
#include "trains/LocomotiveDummy.h"
#include "ui/CarriageDragFromButton.h"
#include "ui/LineButton.h"
#include "ui/LinesPanel.h"
#include "ui/LocomotiveDragFromButton.h"
#include "ui/StationDragFromButton.h"
#include "ui/UpgradeLabel.h"

namespace octo {
namespace {

// Reference units of the 1920x1080 canvas. The strip lies in the margin the
// stations' spawn area leaves at the bottom, with room above it for the
// shapes of stations placed right at the area's edge.
constexpr float kPanelHeight = 96;
constexpr float kPanelBottom = 8;
constexpr float kLineButtonSize = kTouchUnits;
constexpr float kLineButtonSpacing = 86;
// The clear badge's disc; a finger's worth around it takes the touch.
constexpr float kClearButtonSize = 44;
constexpr float kUnassignedScale = 0.7f;
constexpr float kCounterWidth = 160;
constexpr float kCounterHeight = 82;
// Where the picture's centre sits from a counter's left end.
constexpr float kCounterPictureX = 46;
// On a row of their own the counters may narrow to this, so that four of
// them stay a fingertip high across an upright phone.
constexpr float kNarrowestCounter = 144;
constexpr float kCounterGap = 8;
// Centre of each counter from the panel's centre: clear of seven line buttons.
constexpr float kCounterX = 450;
// The optional counters, one further out on each side.
constexpr float kOuterCounterX = kCounterX + kCounterWidth + 10;
// The share of the window's width the panel may take at most.
constexpr float kMostOfTheWidth = 0.98f;
// The most lines a city allows.
constexpr float kMaxLines = 7;

// Ghosts sit this far behind the map's touch area, so a touch never lands on
// one; their pictures are drawn in front of everything on the map.
constexpr float kGhostsZ = 200;
constexpr float kGhostDrawZ = -2200;

constexpr Rgba kUnavailable{0.80f, 0.80f, 0.78f, 1};
constexpr Rgba kPanelBack{1, 1, 1, 0.82f};
constexpr Rgba kMask{0.965f, 0.957f, 0.937f, 0.78f};
constexpr Rgba kCounterBack{0.91f, 0.90f, 0.88f, 1};

Prefab LineButtonPrefab() {
    return {"LineButton", [](Object& obj) {
                UiRect& rect = obj.AddComponent<UiRect>();
                rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rect.SetSizeDelta({kLineButtonSize, kLineButtonSize});
                Image& face = obj.AddComponent<Image>("circle", kUnavailable);
                Button& button = obj.AddComponent<Button>();
                // Faded but still in the line's colour while it cannot be tapped.
                button.SetColors(Rgba::White(), {0.85f, 0.85f, 0.85f, 1}, {1, 1, 1, 0.6f});
                Animator& animator = obj.AddComponent<Animator>();
                animator.RunsWhilePaused = true;
                // Unassigned buttons stay small; a line's arrival and its first
                // stations each show with a little movement.
                obj.SetLocalScale({kUnassignedScale, kUnassignedScale, 1});
                // A line without stations shows as a hollow ring of its colour,
                // a built one as a full disc.
                auto withFace = [&face](AnimationClip clip, const char* sprite) {
                    clip.onUpdate = [&face, sprite](float) { face.SetSprite(sprite); };
                    return clip;
                };
                animator.AddClip("Enabled", withFace(Animator::ScaleTo(Vec3::One(), 0.2f), "ring"));
                animator.AddClip("Constructed", withFace(Animator::Pulse(0.3f, 0.15f), "circle"));

                // The clear button stands just above the line button, clear of
                // its face (a second tap there hides it again).
                Button& clear = MakeButton(obj, "clear", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 4}, {}}, "",
                                           Rgba{0, 0, 0, 0}, [] {});
                clear.GetObject().GetComponent<UiRect>()->SetSizeDelta({kTouchUnits, kTouchUnits});
                Object& disc = MakeImage(
                    clear.GetObject(), "clear-face",
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kClearButtonSize, kClearButtonSize}},
                    "circle", theme::kInk, false);
                clear.SetTargetGraphic(disc.GetComponent<Image>());
                clear.SetColors(theme::kInk, theme::kInk, theme::kInk);
                Text& cross = MakeText(disc, "clear-mark", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 2}, {}},
                                       "\xC3\x97", 40, theme::kButtonText, true);
                cross.SetRaycastTarget(false);

                LineButton& line = obj.AddComponent<LineButton>();
                line._image = &face;
                line._unavailableColor = kUnavailable;
                line._button = &button;
                line._clearButton = &clear;
                line.Created();
            }};
}

// A counter: a picture on the left, the number on the right, and a mask over
// the picture while nothing is left.
UpgradeLabel& MakeCounter(Object& panel, const std::string& name, float x, const std::string& picture,
                          Vec2 pictureSize, const std::string& inner = {}) {
    Object& counter = MakeImage(
        panel, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kCounterWidth, kCounterHeight}},
        "rounded-rect", kCounterBack);
    Object& art = MakeImage(counter, name + "-picture",
                            {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {kCounterPictureX, 0}, pictureSize}, picture,
                            theme::kInk, false);
    Object& mask = MakeImage(counter, name + "-mask",
                             {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {kCounterPictureX, 0}, {72, 72}},
                             "rounded-rect", kMask, false);
    if (!inner.empty())
        MakeImage(art, name + "-picture-inner",
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, pictureSize * 0.55f}, inner, Rgba::White(),
                  false);
    Text& number = MakeText(counter, name + "-count", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {80, 70}},
                            "0", 50, theme::kInk, true);
    number.SetAlignment(TextAlign::Right);
    UpgradeLabel& label = counter.AddComponent<UpgradeLabel>();
    label._countLabel = &number;
    label._imageMask = &mask;
    label.SetCount(0);
    return label;
}

LocomotiveDummy& MakeTrainGhost(Object& ghosts, const std::string& name) {
    Object& obj = ghosts.CreateChild(name);
    auto& sprite = obj.AddComponent<SpriteRenderer>("locomotive", Rgba::White().WithAlpha(0.5f),
                                                    Vec2{theme::kTrainLength, theme::kTrainWidth});
    sprite.SetZ(kGhostDrawZ);
    // As long as the picture and wider, reaching down to the finger, so
    // a finger resting on a link finds it.
    auto& collider = obj.AddComponent<BoxCollider>(Vec2{theme::kTrainLength, 0.7f});
    LocomotiveDummy& dummy = obj.AddComponent<LocomotiveDummy>();
    dummy.BodySprite = &sprite;
    dummy.Collider = &collider;
    dummy.offset = 0.3f;
    obj.SetActive(false);
    return dummy;
}

Collider& MakeCarriageGhost(Object& ghosts) {
    Object& obj = ghosts.CreateChild("CarriageGhost");
    auto& sprite = obj.AddComponent<SpriteRenderer>("locomotive", theme::kInk.WithAlpha(0.45f),
                                                    Vec2{theme::kTrainLength, theme::kTrainWidth});
    sprite.SetZ(kGhostDrawZ);
    // Reaching down to the finger, so a finger resting on a train finds it.
    auto& collider = obj.AddComponent<BoxCollider>(Vec2{theme::kTrainLength, 0.9f});
    obj.SetActive(false);
    return collider;
}

Collider& MakeStationGhost(Object& ghosts) {
    Object& obj = ghosts.CreateChild("StationGhost");
    // A preview of the mark an upgraded station wears.
    auto& sprite = obj.AddComponent<SpriteRenderer>(
        "ring", theme::kInk.WithAlpha(0.5f), Vec2{theme::kStationSize * 1.65f, theme::kStationSize * 1.65f});
    sprite.SetZ(kGhostDrawZ);
    auto& collider = obj.AddComponent<CircleCollider>(0.4f);
    obj.SetActive(false);
    return collider;
}

} // namespace

LinesPanelParts BuildLinesPanel(Scene& scene, Object& canvas, LinesPanelCounters counters) {
    LinesPanelParts parts;
    const float reach = counters.carriages || counters.crossings ? kOuterCounterX : kCounterX;
    Object& panelObject = MakeImage(canvas, "lines-panel",
                                    {{0.5f, 0},
                                     {0.5f, 0},
                                     {0.5f, 0},
                                     {0, kPanelBottom},
                                     {2 * (reach + kCounterWidth / 2) + 24, kPanelHeight}},
                                    "card", kPanelBack, false);
    Object& buttons = MakePanel(panelObject, "line-buttons", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    LinesPanel& panel = panelObject.AddComponent<LinesPanel>();
    panel._lineButtonPrefab = LineButtonPrefab();
    panel._lineButtonsParent = &buttons;
    panel._lineButtonSpacing = kLineButtonSpacing;
    panel._locomotiveLabel =
        &MakeCounter(panelObject, "locomotive-counter", -kCounterX, "locomotive", {58, 34});
    // An upgraded station's look: a station inside a heavier rim.
    panel._stationLabel =
        &MakeCounter(panelObject, "station-counter", kCounterX, "ring", {62, 62}, "circle-outline");
    if (counters.carriages)
        panel._carriageLabel =
            &MakeCounter(panelObject, "carriage-counter", -kOuterCounterX, "carriage", {62, 62});
    if (counters.crossings)
        panel._crossingLabel =
            &MakeCounter(panelObject, "crossing-counter", kOuterCounterX, "crossing", {62, 62});
    parts.panel = &panel;
    // Grown on small screens like the rest of the interface (see
    // TouchGrowth). An upright window's width sets the interface's size, and
    // a city with water needs two counters more: where one row does not fit,
    // the counters go on a second row under the line buttons (whose clear
    // buttons stand above them, over the map), narrowing a little before the
    // panel shrinks, and the panel shrinks to stay whole where even that does
    // not.
    if (const Canvas* sizing = canvas.GetComponent<Canvas>()) {
        // Each counter with its place in one row, and its picture and mask.
        struct CounterParts {
            UiRect* rect;
            float x;
            UiRect* picture;
            UiRect* mask;
        };
        std::vector<CounterParts> counterParts;
        for (UpgradeLabel* label :
             {panel._carriageLabel, panel._locomotiveLabel, panel._stationLabel, panel._crossingLabel})
            if (label) {
                Object& counter = label->GetObject();
                UiRect* r = counter.GetComponent<UiRect>();
                counterParts.push_back(
                    {r, r->AnchoredPosition().x,
                     counter.FindChild(counter.Name() + "-picture")->GetComponent<UiRect>(),
                     label->_imageMask->GetComponent<UiRect>()});
            }
        const float oneRow = 2 * (reach + kCounterWidth / 2) + 24;
        panelObject.AddComponent<LayoutOnResize>([&panelObject, sizing, oneRow, counterParts](Vec2 display) {
            const float growth =
                TouchGrowth(*sizing, display, panelObject.GetEngine().GetDisplay().PixelsPerPoint());
            const float room = display.x * kMostOfTheWidth / sizing->ScaleFactor(display);
            UiRect& rect = *panelObject.GetComponent<UiRect>();
            const float n = static_cast<float>(counterParts.size());
            const bool twoRows = oneRow * growth > room;
            Vec2 size{oneRow, kPanelHeight};
            float width = kCounterWidth;
            if (twoRows) {
                width = std::clamp((room / growth - 24 - (n - 1) * kCounterGap) / n, kNarrowestCounter,
                                   kCounterWidth);
                const float counterRow = n * width + (n - 1) * kCounterGap;
                size = {std::max(counterRow, kMaxLines * kLineButtonSpacing) + 24, 2 * kPanelHeight};
            }
            rect.SetSizeDelta(size);
            // A narrowed counter keeps its number clear of its picture.
            const float pictureX = std::min(kCounterPictureX, width / 2 - 32);
            for (size_t i = 0; i < counterParts.size(); ++i) {
                // In the same order, side by side on their own row.
                const CounterParts& c = counterParts[i];
                const float y = twoRows ? 0.25f : 0.5f;
                c.rect->SetAnchors({0.5f, y}, {0.5f, y});
                c.rect->SetSizeDelta({width, kCounterHeight});
                c.rect->SetAnchoredPosition(
                    {twoRows ? (static_cast<float>(i) - (n - 1) / 2) * (width + kCounterGap) : c.x, 0});
                c.picture->SetAnchoredPosition({pictureX, 0});
                c.mask->SetAnchoredPosition({pictureX, 0});
            }
            if (UiRect* lineButtons = panelObject.FindChild("line-buttons")->GetComponent<UiRect>())
                lineButtons->SetAnchors({0, twoRows ? 0.5f : 0.0f}, {1, 1});
            const float scale = std::min(growth, room / size.x);
            panelObject.SetLocalScale({scale, scale, 1});
        });
    }

    Object& ghosts = scene.CreateObject("Ghosts");
    ghosts.SetLocalPosition({0, 0, kGhostsZ});
    parts.ghosts = &ghosts;

    // Built inactive and switched on once every field is set: the drags wire
    // themselves to their counters when they are enabled.
    Object& drags = scene.CreateObject("Drags");
    drags.SetActive(false);
    auto& fromButton = drags.AddComponent<LocomotiveDragFromButton>();
    fromButton.Dummy = &MakeTrainGhost(ghosts, "TrainGhost");
    fromButton._locomotiveLabel = panel._locomotiveLabel;
    auto& stationDrag = drags.AddComponent<StationDragFromButton>();
    stationDrag._stationLabel = panel._stationLabel;
    stationDrag.Dummy = &MakeStationGhost(ghosts);
    stationDrag.offset = 0.4f;
    if (panel._carriageLabel) {
        auto& carriageDrag = drags.AddComponent<CarriageDragFromButton>();
        carriageDrag._carriageLabel = panel._carriageLabel;
        carriageDrag.Dummy = &MakeCarriageGhost(ghosts);
        parts.carriageDragFromButton = &carriageDrag;
    }
    auto& fromLine = drags.AddComponent<LocomotiveDragFromLine>();
    fromLine.Dummy = &MakeTrainGhost(ghosts, "MovedTrainGhost");
    drags.SetActive(true);
    parts.locomotiveDragFromLine = &fromLine;
    parts.drags = &drags;
    parts.locomotiveDragFromButton = &fromButton;
    parts.stationDragFromButton = &stationDrag;
    return parts;
}

void ConnectLinesPanel(const LinesPanelParts& parts, GameController& game) {
    game._locomotiveDragFromLine = parts.locomotiveDragFromLine;
    // One button per line the level allows, once the game has its lines;
    // clear requests and the counters' drops go back to the game. The
    // panel, the drags and the game live and die with the scene.
    if (LinesPanel* panel = parts.panel) {
        game.LinesReady.SubscribeForever([panel, &game] {
            panel->Init(game.Lines(), static_cast<int32_t>(game._levelProperties->Lines.size()),
                        game.Events());
        });
        panel->ClearLineButtonClick.SubscribeForever([&game](Line& line) { game.OnLineCleared(line); });
    }
    parts.locomotiveDragFromButton->LocomotiveDrop.SubscribeForever(
        [&game](Station& station, Line& line) { game.OnLocomotiveDrop(&station, &line); });
    if (parts.carriageDragFromButton)
        parts.carriageDragFromButton->CarriageDrop.SubscribeForever(
            [&game](Locomotive& train) { game.OnCarriageDrop(train); });
    // Switched off and on again, so the drags wire themselves to the game.
    parts.drags->SetActive(false);
    CityEvents& events = game.Events();
    parts.locomotiveDragFromLine->Trains = &events.Trains;
    parts.locomotiveDragFromButton->Stock = &events.Stock;
    parts.stationDragFromButton->Stock = &events.Stock;
    if (parts.carriageDragFromButton) parts.carriageDragFromButton->Stock = &events.Stock;
    parts.drags->SetActive(true);
}

} // namespace octo
