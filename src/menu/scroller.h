// The menu background, sliding sideways without end beside its twin tile.
#pragma once

#include "platform/core/engine.h"

namespace tira {

class SpriteDisplay;

class Scroller : public Behaviour<Scroller> {
public:
    float scrollSpeed = 1;
    float tileSize = 1;
    // Each tile is drawn wider than the step between them by at least this many world units
    // and this many screen pixels: a filtered picture edge is part see-through, and at a
    // small scale a fixed overlap in world units shrinks below a pixel.
    float solape = 0.08f;
    float solapePixeles = 2;
    SpriteDisplay* fondo2 = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    Vector2 startPosition;
    SpriteDisplay* fondo1 = nullptr;
};

}  // namespace tira
