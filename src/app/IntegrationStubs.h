#pragma once
// Stand-ins with the signatures of the store, window and scene code that is
// written elsewhere, so the application builds and runs on its own. Replaced
// by platform/store/SqliteStore.h, platform/render/SdlDisplay.h and the
// game's scene registration.
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/ScriptTargets.h"
#include "platform/render/Display.h"
#include "platform/store/SqliteStore.h"

namespace octo {

class Engine;

std::unique_ptr<Display> CreateSdlDisplay(const DisplayConfig& config, std::string& error);
// Registers the menu and city scenes; `options` says whether --new was given.
void RegisterScenes(Engine& engine, const AppOptions& options);
// Where the current scene's stations and interface elements are, for scripts.
ScriptTargets MakeScriptTargets(Engine& engine);

} // namespace octo
