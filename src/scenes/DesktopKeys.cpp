/*
 * Turns window events into calls on the functions the scene supplied. A component on an object of
 * its own subscribes when it awakes and keeps the subscription as a member; F11 is the one key it
 * answers itself.
 */
#include "scenes/DesktopKeys.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"

namespace octo {
namespace {

class DesktopKeysComponent : public Component {
public:
    explicit DesktopKeysComponent(DesktopKeys keys) : _keys(std::move(keys)) {}

protected:
    void Awake() override {
        _subscription = GetEngine().WindowEvents().Subscribe([this](const WindowEvent& e) { Handle(e); });
    }

private:
    void Handle(const WindowEvent& e) {
        // Calling an empty std::function throws, so one the scene left unset is skipped here.
        auto run = [](const std::function<void()>& f) {
            if (f) f();
        };
        // Whatever is not a key press counts as going to the background, so a new event kind would
        // run that function too.
        if (e.kind != WindowEvent::Kind::KeyDown) {
            run(_keys.background);
            return;
        }
        switch (e.key) {
        case Key::Space:
            run(_keys.space);
            break;
        case Key::Digit1:
            run(_keys.digit1);
            break;
        case Key::Digit2:
            run(_keys.digit2);
            break;
        case Key::Escape:
            run(_keys.escape);
            break;
        case Key::F11:
            GetEngine().GetDisplay().ToggleFullscreen();
            break;
        case Key::M:
            run(_keys.mute);
            break;
        }
    }

    DesktopKeys _keys;
    Subscription _subscription;
};

} // namespace

void AddDesktopKeys(Scene& scene, DesktopKeys keys) {
    scene.CreateObject("DesktopKeys").AddComponent<DesktopKeysComponent>(std::move(keys));
}

} // namespace octo
