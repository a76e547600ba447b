// Placeholder until the level scene lands.
#include "scenes/scenes.h"

namespace tira {

void BuildLevelScene(Engine& engine) {
    engine.Create("Nivel");
}

}  // namespace tira
