// The menu background, sliding sideways without end beside its twin tile.
#pragma once

#include "platform/core/engine.h"

namespace tira {

class SpriteDisplay;

class Scroller : public Behaviour<Scroller> {
public:
    float scrollSpeed = 1;
    float tileSize = 1;
    SpriteDisplay* fondo2 = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    Vector2 startPosition;
    SpriteDisplay* fondo1 = nullptr;
};

}  // namespace tira
