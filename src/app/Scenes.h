#pragma once
// The game's scene set-up for the application: every scene by name, the input
// hooks that connect the pointer to the interface and the map, and the lookups
// gesture scripts use.
#include "app/AppOptions.h"
#include "app/ScriptTargets.h"

namespace octo {

class Engine;
class UserProgress;

// Registers "Menu" and the ten cities, each handed `progress` (which must
// outlive every scene), and wires input to the camera and the interface.
// With --new the stored game is dropped before the first scene.
void RegisterScenes(Engine& engine, UserProgress& progress, const AppOptions& options);
// Where the current scene's stations and interface elements are, for scripts.
ScriptTargets MakeScriptTargets(Engine& engine);

} // namespace octo
