// The level scene's authored values that tests and tools look at.
#pragma once

#include <map>
#include <string>

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira::level_scene {

// The seat of the slingshot relative to the slingshot, and the band's two posts.
inline constexpr Vector3 kSeat{0, 0.8f, 0};
inline constexpr Vector3 kPostBack{-0.33f, 0.89f, 0};
inline constexpr Vector3 kPostFront{0.33f, 0.89f, 0};

// The trigger areas that bound the play field, as world rectangles (centre, size).
struct Area {
    Vector2 centre, size;
};
inline constexpr Area kLimites[] = {
    {{content::Mundo::kIzquierda - 5, 5}, {10, 120}},  // left
    {{content::Mundo::kDerecha + 5, 5}, {10, 120}},    // right
    {{3, content::Mundo::kArriba + 5}, {110, 10}},     // top
    {{3, content::Mundo::kAbajo - 5}, {110, 10}},      // below the ground
};

// The templates of the level scene, by the names the content uses (the pools' and the
// terrain's). The scene clears them when it is built; its template builder adds them.
GameObject* Template(const std::string& name);
void SetTemplate(const std::string& name, GameObject* t);

}  // namespace tira::level_scene
