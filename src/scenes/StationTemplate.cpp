#include "scenes/StationTemplate.h"

#include "game/level/LevelLoader.h"
#include "game/pools/Passenger.h"
#include "game/pools/PassengerPrefab.h"
#include "platform/core/Object.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Theme.h"
#include "stations/LayoutGroup.h"
#include "stations/Station.h"
#include "stations/Timer.h"

namespace octo {
namespace {

// Animations behind the station's triggers: a pop when it appears, a pulse
// when a line arrives or leaves (with a flash of the line's colour), and a
// lasting grow while a station upgrade hovers over it.
void AddStationClips(Animator& animator, Image& highlight) {
    animator.AddClip("Spawn", Animator::PopIn(0.45f));
    auto flash = [&highlight](AnimationClip clip) {
        clip.onUpdate = [&highlight](float t) {
            Rgba c = highlight.Color();
            highlight.SetColor(c.WithAlpha(0.45f * (1 - t)));
        };
        return clip;
    };
    animator.AddClip("Select", flash(Animator::Pulse(0.35f, 0.18f)));
    animator.AddClip("Deselect", flash(Animator::Pulse(0.3f, -0.12f)));
    animator.AddClip("Grow", Animator::ScaleTo({1.3f, 1.3f, 1}, 0.18f));
    animator.AddClip("Less", Animator::ScaleTo(Vec3::One(), 0.18f));
    animator.AddClip("Idle", Animator::ScaleTo(Vec3::One(), 0.2f));
}

Image& AddWorldImage(Object& parent, const char* name, const char* sprite, Rgba color, float size, float z) {
    Object& obj = parent.CreateChild(name);
    Image& image = obj.AddComponent<Image>(sprite, color);
    image.SetWorldSize({size, size});
    image.SetZ(z);
    image.SetUpright(true); // a countdown fills from the top on a turned map too
    return image;
}

} // namespace

Prefab MakeStationPrefab(const std::string& shape) {
    return Prefab{"Station", [shape](Object& obj) {
                      obj.SetTag("Station");
                      Animator& animator = obj.AddComponent<Animator>();
                      animator.RunsWhilePaused = true;
                      // Behind the lines: the countdown ring over its faint track (a ring
                      // rather than a disc, so the lines through the station stay whole).
                      // Behind the shape: the line-colour flash and the outline ring.
                      Image& track = AddWorldImage(obj, "CountdownTrack", "ring", theme::kCountdownTrack,
                                                   theme::kCountdownSize, theme::kCountdownZ + 1);
                      track.GetObject().SetActive(false);
                      Image& countdown = AddWorldImage(obj, "Countdown", "ring", Rgba::White(),
                                                       theme::kCountdownSize, theme::kCountdownZ);
                      countdown.SetFillMethod(FillMethod::Radial360);
                      countdown.SetFillAmount(0);
                      Image& highlight = AddWorldImage(obj, "Highlight", "fill-circle", Rgba::Clear(),
                                                       theme::kCountdownSize * 0.9f, theme::kStationZ + 2);
                      Image& outline = AddWorldImage(obj, "Outline", "ring", Rgba::White(),
                                                     theme::kStationSize * 1.45f, theme::kStationZ + 1);
                      outline.GetObject().SetActive(false);
                      // An upgraded station wears a second, heavier rim around its shape.
                      Image& upgradeMark =
                          AddWorldImage(obj, "UpgradeMark", "ring", theme::kInk, theme::kStationSize * 1.65f,
                                        theme::kStationZ + 0.5f);
                      upgradeMark.GetObject().SetActive(false);
                      // In front of the line pieces, behind the shape; inside the
                      // countdown ring, which stays in sight.
                      Image& clearance = AddWorldImage(obj, "Clearance", "fill-circle", theme::kPaper,
                                                       theme::kStationClearance, theme::kStationZ + 3);
                      clearance.GetObject().SetActive(false);

                      Object& body = obj.CreateChild("Shape");
                      auto& sprite = body.AddComponent<SpriteRenderer>(
                          shape + "-outline", Rgba::White(), Vec2{theme::kStationSize, theme::kStationSize});
                      sprite.SetZ(theme::kStationZ);
                      sprite.SetUpright(true); // a triangle points up on a turned map too

                      Object& passengers = obj.CreateChild("Passengers");
                      auto& layout = passengers.AddComponent<LayoutGroup>();
                      layout.Offset = {0.62f, 0.24f};
                      layout.CellSize = {theme::kTokenSize, theme::kTokenSize};
                      layout.Spacing = {0.3f, -0.3f};
                      layout.Columns = 4;

                      Timer& timer = obj.AddComponent<Timer>();
                      timer.Image = &countdown;
                      timer.Track = &track;
                      obj.AddComponent<CircleCollider>(theme::kStationShapeTouch);
                      Object& reach = obj.CreateChild("Reach");
                      reach.SetTag("Station");
                      reach.SetLocalPosition({0, 0, theme::kStationReachZ});
                      reach.AddComponent<CircleCollider>(theme::kStationReachTouch);
                      Station& station = obj.AddComponent<Station>();
                      station.PassengersLayout = &layout;
                      station.Body = &body;
                      station.Timer = &timer;
                      station.Outline = &outline;
                      station.Highlight = &highlight;
                      station.UpgradeMark = &upgradeMark;
                      station.Clearance = &clearance;
                      AddStationClips(animator, highlight);
                  }};
}

Prefab MakeTokenPrefab(const std::string& shape) {
    return MakePassengerPrefab(shape, [shape](Object& obj, Passenger& passenger) {
        // Kinds that look alike at token size have their own token art.
        const bool ownToken = shape == "circle" || shape == "hexagon";
        auto& sprite =
            obj.AddComponent<SpriteRenderer>(ownToken ? shape + "-token" : shape, theme::kInk, Vec2{1, 1});
        sprite.SetZ(theme::kStationZ - 1);
        sprite.SetUpright(true);
        passenger.Default = theme::kInk;
        passenger.Selected = Rgba::White();
        passenger.Sprite.SetColor = [&sprite](Rgba c) { sprite.SetColor(c); };
    });
}

void AttachStationPrefabs(LevelData& level) {
    for (StationProperty& kind : level.Properties.StationsProperties.Stations) {
        kind.StationPrefab = MakeStationPrefab(kind.Shape);
        kind.PassengerPrefab = MakeTokenPrefab(kind.Shape);
    }
}

} // namespace octo
