/*
 * Clears the statics that outlive a runtime and gives the engine a builder for each scene.
 */
#include "scenes.h"

#include "camera/camara.h"
#include "level/canvas_game_manager.h"
#include "menu/ads.h"
#include "menu/level_manager.h"
#include "runtime.h"

namespace tira {

void ResetGameState() {
    Ads::perfil = {};
    Ads::instance = nullptr;
    LevelManager::nivel = 1;
    CanvasGameManager::gm = nullptr;
    Camara::camara = nullptr;
}

void RegisterScenes(Runtime& rt) {
    // Both lambdas hold rt by reference, so it must outlive them.
    rt.engine.AddScene(kMenuScene, [&rt](Engine&) { BuildMenuScene(rt); });
    rt.engine.AddScene(kLevelScene, [&rt](Engine&) { BuildLevelScene(rt); });
}

}  // namespace tira
