#pragma once
// The menu: the game's title and one button per city. Choosing a city starts
// a new game there.
namespace octo {

class Scene;

void BuildMenuScene(Scene& scene);

} // namespace octo
