// Where the game finds its shipped files.
#pragma once

#include <string>

namespace tira::paths {

// The folder holding the shipped assets (levels, catalogues, pictures, sounds): $TIRA_ASSETS,
// else "assets" beside the program, else "../share/tirachinas" from the program's folder.
const std::string& AssetsDir();
// Overrides the above (the web build mounts its own).
void SetAssetsDir(std::string dir);

}  // namespace tira::paths
