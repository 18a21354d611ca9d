// The floor of a game that waits while nothing moves: a bare SDL2 program
// with the game's 1280x720 window and renderer, one frame presented, then
// nothing but waiting for events (a frame drawn again only when the window
// asks for it) until SECONDS have passed or the window is closed.
//   octoline_bare_idle SECONDS
#include <SDL.h>

#include "BareWindow.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Draw(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 245, 242, 235, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    if (argc != 2 || seconds <= 0) {
        std::fprintf(stderr, "usage: octoline_bare_idle SECONDS\n");
        return 2;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare idle: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!OpenBareWindow(window, renderer)) {
        std::fprintf(stderr, "bare idle: %s\n", SDL_GetError());
        return 1;
    }
    Draw(renderer);
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    for (bool running = true; running;) {
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) break;
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(end - now))) continue;
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) Draw(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
