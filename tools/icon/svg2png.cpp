// Build tool: rasterises the game's icon to the PNG sizes desktops look for.
// usage: tira_svg2png IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tira_svg2png IN.svg SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "tira_svg2png: bad size '%s'\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "tira_svg2png: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(in, size, size);
    SDL_RWclose(in);
    if (!s || IMG_SavePNG(s, argv[3]) != 0) {
        std::fprintf(stderr, "tira_svg2png: %s: %s\n", argv[1], SDL_GetError());
        if (s) SDL_FreeSurface(s);
        return 1;
    }
    SDL_FreeSurface(s);
    return 0;
}
