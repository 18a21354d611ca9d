#pragma once
// The menu: the game's title, the accumulated score, "Continue <city>" when a
// game is saved, one button per city (locked ones greyed with the total they
// need) and a way to quit. Choosing a city starts a new game there; with a
// game saved it first asks whether to drop it.
#include <string>

namespace octo {

class Scene;
class UserProgress;

// `quitButton`: whether the menu offers to quit (not in a browser page).
// `progress` must outlive the scene.
void BuildMenuScene(Scene& scene, UserProgress& progress, const std::string& adsAppKey = {},
                    bool quitButton = true);

} // namespace octo
