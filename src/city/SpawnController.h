#pragma once
// The one place where stations, lines and trains are made from their templates. It
// places random stations inside the spawn area, rebuilds saved ones, and makes
// lines. It keeps no list of its own: the game controller registers what it
// returns.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "game/spawn/StationKindTable.h"
#include "game/spawn/StationPlacement.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/math/Math.h"
#include "stations/RouteDistances.h"

namespace octo {

class UserProgress;
struct LevelProperties;
class Line;
class Locomotive;
class Station;

class SpawnController : public Component {
public:
    // Set in the scene: the player's progress.
    UserProgress* _progress = nullptr;
    // Must start before the game controller: its first spawn reads the weight
    // table and the first passengers need the pools.
    static constexpr int kStartOrder = -100;
    int StartOrder() const override { return kStartOrder; }

    // Scene data, set before the first frame.
    Prefab _lineRendererPrefab; // cloned for every line once lines are drawn
    Prefab _locomotivePrefab;   // cloned for every train
    Object* _locomotivesParent = nullptr;
    Object* _stationsParent = nullptr;
    Object* _passengersParent = nullptr;
    Object* _lineRendererParent = nullptr;
    // The four corners of the spawn area in world coordinates, read afresh at
    // every spawn (lower-left, upper-left, upper-right, lower-right), so the
    // area grows when the camera zooms out.
    std::function<std::array<Vec3, 4>()> _stationsSpawnArea;
    const LevelProperties* _levelProperties = nullptr;

    // A new line of that colour and type, with its drawing object when the
    // scene has a renderer template. Owned by the caller.
    std::unique_ptr<Line> CreateLine(Rgba color, int type);
    // A random station away from every station in `stations`, or null when no
    // candidate fits this time. With `avoidKind`, that kind is left out of the
    // draw when another kind can be drawn at all.
    Station* SpawnStation(const std::vector<Station*>& stations, int avoidKind = -1,
                          const std::vector<LinkPolyline>& links = {});
    // A new train, not yet on a line, whose passengers add to the score as
    // it departs; null without a template. Owned by the scene.
    Locomotive* SpawnLocomotive();
    // Rebuilds a saved station without its appearance animation.
    Station* SpawnStation(Vec3 position, int stationType, int stationId);

    const StationKindTable& KindTable() const { return _kinds; }
    // The route walk every line of the game shares.
    const RouteWalks& Routes() const { return _routes; }

protected:
    void Start() override;

private:
    Station* MakeStation(int kind, int id, Vec3 position, bool animate);

    StationKindTable _kinds;
    RouteWalks _routes;
};

} // namespace octo
