// A small scene that shows every kind of drawing: pictures rotated and scaled, lines, a trail,
// particles, terrain, a floating world label and a UI canvas. Pictures under
// assets/pictures/test/. Only the tests draw it.
#pragma once

#include "platform/core/engine.h"

namespace tira {

void BuildDrawTestScene(Engine& engine);

}  // namespace tira
