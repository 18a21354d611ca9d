// The floor of the game's start-up: a bare SDL2 + SDL2_ttf program that does
// the least a game's first frame needs (a 1280x720 window and renderer set up
// as the game sets them up, the game's font, one text, one present) and exits.
// Time it from exec to exit beside `octoline --city Madrid --seconds 0`.
#include <SDL.h>
#include <SDL_ttf.h>

#include "BareWindow.h"

#include <cstdio>

int main(int, char**) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    const bool opened = OpenBareWindow(window, renderer);
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 36);
    if (!opened || !font) {
        std::fprintf(stderr, "bare start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 245, 242, 235, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Madrid", SDL_Color{40, 40, 40, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Rect where{40, 40, surface->w, surface->h};
    SDL_RenderCopy(renderer, text, nullptr, &where);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(text);
    SDL_FreeSurface(surface);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
