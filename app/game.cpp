#include "game.h"

#include <cstdio>

#include "platform/datadir.h"

namespace tira::cli {

int RunGame(const GameOptions& options) {
    if (options.common.dataDir) paths::SetDataDir(*options.common.dataDir);
    std::fprintf(stderr, "tirachinas: the game's scenes are not built yet\n");
    return 1;
}

}  // namespace tira::cli
