// Starting the game from the command line.
#pragma once

#include <optional>
#include <string>

#include "cli.h"

namespace tira::cli {

struct GameOptions {
    CommonOptions common;
    std::optional<int> level;             // start in the level scene at this level
    std::optional<std::string> menuPage;  // open the menu on this page (MenuNavegacion)
    std::optional<std::string> screenshot;
    float at = 0;
    int width = 1280, height = 720;
    bool debugPhysics = false;
    bool trace = false;    // the game's event trace on standard output (the browser's console)
    bool gallery = false;  // the sheet of every picture instead of the game
    // Frame statistics written here as JSON at the end; "-": a line on standard output
    // every 3 s instead (the browser's console).
    std::optional<std::string> frameStats;
};

int RunGame(const GameOptions& options);

}  // namespace tira::cli
