// The game's scenes in build order: "Menu" first, then the level scene.
#pragma once

#include "platform/core/engine.h"

namespace tira {

class Runtime;

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLevelScene = "Nivel";

// Each builds into the runtime's engine from the runtime's content.
void BuildMenuScene(Runtime& rt);
void BuildLevelScene(Runtime& rt);
// A sheet of every picture the catalogue names (not in the build order).
void BuildGalleryScene(Runtime& rt);

// Adds both scenes to the build order of the runtime's engine.
void RegisterScenes(Runtime& rt);

// Every static of the game as the program starts: the profile in memory, the level in play
// (1), and no live manager, camera or start-up service. For tests and tools that run the
// game more than once in one process.
void ResetGameState();

}  // namespace tira
