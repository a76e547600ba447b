// The game's scenes in build order: "Menu" first, then the level scene.
#pragma once

#include "platform/core/engine.h"

namespace tira {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLevelScene = "Nivel";

void BuildMenuScene(Engine& engine);
void BuildLevelScene(Engine& engine);
// A sheet of every picture the catalogue names (not in the build order).
void BuildGalleryScene(Engine& engine);

// Adds both scenes to the engine's build order.
void RegisterScenes(Engine& engine);

// Every static of the game as the program starts: the profile in memory, the level in play
// (1), and no live manager, camera or start-up service. For tests and tools that run the
// game more than once in one process.
void ResetGameState();

}  // namespace tira
