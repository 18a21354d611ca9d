#pragma once
// The window and renderer of the game's first frame, set up as the game sets
// them up, for the bare floor programs beside its benchmarks. False (with
// SDL's error to read) when either cannot be made.
#include <SDL.h>

inline bool OpenBareWindow(SDL_Window*& window, SDL_Renderer*& renderer) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    window = SDL_CreateWindow("Octoline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                      : nullptr;
    return renderer != nullptr;
}
