#pragma once
// A button that opens a scene by name without touching the progress, and the
// one that quits the application.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class Button;

class MenuButton : public Component {
public:
    std::string SceneName = "Menu";
    // Runs before the scene is left (a city saves its game here).
    std::function<void()> BeforeOpen;

    void Open();

protected:
    void Start() override;

private:
    Button* _button = nullptr;
    Subscription _click;
};

class QuitButton : public Component {
public:
    void appquit();
};

} // namespace octo
