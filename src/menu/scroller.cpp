/*
 * Slides the background by an offset that wraps at one tile width, and keeps its twin's width and
 * picture matched to its own.
 */
#include "menu/scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/sprite.h"

namespace tira {

void Scroller::Start() {
    fondo1 = gameObject().GetComponent<SpriteDisplay>();
    const Vector3 p = gameObject().Position();
    startPosition = {p.x, p.y};
}

void Scroller::Update() {
    // From the game clock alone, so it never drifts; floor keeps a negative speed in range.
    const double v = engine().time.time * double(scrollSpeed);
    const double size = double(tileSize);
    // With speed -1, tile 10 and time 3, v is -3, floor(-0.3) is -1 and the offset is 7. A tile
    // size of zero would divide by zero, so it stands still.
    const float offset = size > 0 ? float(v - std::floor(v / size) * size) : 0.0f;
    gameObject().SetPosition({startPosition.x + offset, startPosition.y, 0});
    if (const Camera* cam = Camera::Main(); cam && cam->PixelsPerUnit() > 0) {
        // At 10 pixels a unit, 2 pixels are 0.2 units and win over 0.08; at 100 they are 0.02 and
        // 0.08 wins.
        const float w = tileSize + std::max(solape, solapePixeles / cam->PixelsPerUnit());
        for (SpriteDisplay* d : {fondo1, fondo2})
            if (d) d->size.x = w;
    }
    if (fondo1 && fondo2 && fondo2->Sprite() != fondo1->Sprite())
        fondo2->SetSprite(fondo1->Sprite());
}

}  // namespace tira
