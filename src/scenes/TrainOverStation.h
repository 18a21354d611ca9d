#pragma once
// A train standing at a station lies under the station's shape: in play it
// leaves at once, but while the game is paused a train just placed or moved
// would stay out of sight until play resumes. While paused, a train at a
// station is drawn over it, so the edit shows at once. Drawing only: its
// place, touches and state are untouched.
#include "platform/core/Component.h"

namespace octo {

class Locomotive;
class Object;
class SpriteRenderer;
class Time;

class TrainOverStation : public Component {
public:
    Locomotive* Train = nullptr; // set in the template
    SpriteRenderer* Body = nullptr;
    SpriteRenderer* Car = nullptr; // a carriage behind it, raised with it
    Object* Seats = nullptr;       // the riders' tokens, raised with the body
    float OverStationZ = 0;        // the body's draw offset that puts it in front of stations

    bool Raised() const { return _raised; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Kept so that a running game's frame reads this component alone.
    const Time* _time = nullptr;
    bool _raised = false;
    float _restZ = 0;
};

} // namespace octo
