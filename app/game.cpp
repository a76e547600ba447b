#include "game.h"

#include <cstdio>

namespace tira::cli {

int RunGame(const GameOptions&) {
    std::fprintf(stderr, "tirachinas: the game's scenes are not built yet\n");
    return 1;
}

}  // namespace tira::cli
