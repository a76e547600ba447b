#include "scenes.h"

#include "camera/camara.h"
#include "level/canvas_game_manager.h"
#include "menu/ads.h"
#include "menu/level_manager.h"

namespace tira {

void ResetGameState() {
    Ads::perfil = {};
    Ads::instance = nullptr;
    LevelManager::nivel = 1;
    CanvasGameManager::gm = nullptr;
    Camara::camara = nullptr;
}

void RegisterScenes(Engine& engine) {
    engine.AddScene(kMenuScene, BuildMenuScene);
    engine.AddScene(kLevelScene, BuildLevelScene);
}

}  // namespace tira
