#pragma once
// Builds the scene of one city: the map with its camera and containers, the
// spawner and passenger pools, the game controller, and the interface (score,
// spawn area, game-over panel). A city whose level file is broken does not
// open: the scene shows what is wrong and a way back to the menu.
#include <string>

namespace octo {

class Scene;
class UserProgress;

// `progress` must outlive the scene.
void BuildCityScene(Scene& scene, const std::string& city, UserProgress& progress,
                    const std::string& adsAppKey = {});

} // namespace octo
