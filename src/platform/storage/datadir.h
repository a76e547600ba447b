// Where the game keeps the player's data (save file, preferences).
#pragma once

#include <string>

namespace tira::paths {

// The user's data folder for the game, without a trailing slash: the one set with SetDataDir
// (`--data-dir`), else the platform's per-user folder (on Linux $XDG_DATA_HOME/tirachinas, by
// default ~/.local/share/tirachinas). Created when missing.
const std::string& DataDir();
// The same folder, without creating it (to check it first).
const std::string& DataDirSetting();
void SetDataDir(std::string dir);

}  // namespace tira::paths
