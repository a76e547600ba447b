#include "scenes.h"

namespace tira {

void RegisterScenes(Engine& engine) {
    engine.AddScene(kMenuScene, BuildMenuScene);
    engine.AddScene(kLevelScene, BuildLevelScene);
}

}  // namespace tira
