/*
 * Works out afresh in each late update whether the train needs raising, and touches the draw
 * offsets only when that answer changes.
 */
#include "scenes/TrainOverStation.h"

#include "lines/Line.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Theme.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo {

void TrainOverStation::Awake() {
    _time = &GetEngine().GetTime();
}

void TrainOverStation::LateUpdate() {
    if (!OCTO_ASSERT(Train && Body, "the train template did not wire its train and body")) return;
    bool raise = false;
    if (_time->Scale() == 0) {
        // Near any station of its line, not only the one it left: a train
        // paused as it arrives is just as hidden.
        const Vec3 at = Train->GetObject().Position();
        if (const Line* line = Train->CurrentLine())
            for (const Station* s : line->Stations()) {
                if (!s) continue;
                const Vec3 p = s->Position();
                const float dx = p.x - at.x, dy = p.y - at.y;
                // Compares squares, which spares a root: a size of 0.72 gives a limit of 0.5184,
                // so offsets of 0.5 and 0.5 count, while 0.6 and 0.4 do not.
                if (dx * dx + dy * dy < theme::kStationSize * theme::kStationSize) raise = true;
            }
    }
    if (raise == _raised) return;
    // Must be read before SetZ overwrites it. The car is lowered to this same offset rather than
    // one of its own, and the seats to 0.
    if (raise) _restZ = Body->Z();
    Body->SetZ(raise ? OverStationZ : _restZ);
    if (Car) Car->SetZ(raise ? OverStationZ : _restZ);
    if (Seats) {
        Vec3 p = Seats->LocalPosition();
        p.z = raise ? OverStationZ : 0;
        Seats->SetLocalPosition(p);
    }
    _raised = raise;
}

} // namespace octo
