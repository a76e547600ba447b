// Placeholder until the menu lands.
#include "scenes/scenes.h"

namespace tira {

void BuildMenuScene(Engine& engine) {
    engine.Create("Menu")->tag = "Menu";
}

}  // namespace tira
