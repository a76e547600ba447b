/*
 * Drives one burst from a single clock: Play sets t_ to zero and throws the debris, Update
 * advances it, and Pose works out the size and opacity of flash and wave from it. Parts left null
 * are skipped.
 */
#include "world/estallido.h"

#include <algorithm>

#include "platform/render/particles.h"
#include "platform/render/sprite.h"

namespace tira {

void Estallido::Remap(const CloneMap& m) {
    m(destello);
    m(onda);
    m(restos);
}

void Estallido::Play(Vector3 at, float radius, Color tinte, int piezas) {
    gameObject().SetPosition({at.x, at.y, 0});
    radius_ = radius;
    tinte_ = tinte;
    t_ = 0;
    if (restos) {
        restos->Clear();
        restos->startColorA = tinte;
        restos->startColorB = Color::Lerp(tinte, {0.2f, 0.16f, 0.12f, 1}, 0.7f);
        restos->speed = {radius * 1.5f, radius * 4.0f};
        restos->Emit(piezas);
    }
    Pose();
}

bool Estallido::Busy() const {
    return t_ < kWave || (restos && restos->ParticleCount() > 0);
}

void Estallido::Update() {
    // The step that passes kWave is still posed, which hides the wave; later updates do nothing.
    if (t_ > kWave) return;
    t_ += engine().time.deltaTime;
    Pose();
}

void Estallido::Pose() {
    // The flash swells at once and is gone in a blink; the wave runs out and thins.
    if (destello) {
        const float k = std::min(t_ / kFlash, 1.0f);
        const float d = radius_ * (0.9f + 0.5f * k) * 2;
        destello->SetVisible(k < 1);
        destello->size = {d, d};
        destello->SetAlpha(1 - k * k);
    }
    if (onda) {
        const float k = std::min(t_ / kWave, 1.0f);
        // A cubic ease-out: with radius 1 the wave is 0.6 wide at the start, 1.825 halfway and 2
        // at the end.
        const float ease = 1 - (1 - k) * (1 - k) * (1 - k);
        const float d = radius_ * (0.3f + 0.7f * ease) * 2;
        onda->SetVisible(k < 1);
        onda->size = {d, d};
        Color c = tinte_;
        c.a = 0.85f * (1 - k);
        onda->SetColor(c);
    }
}

}  // namespace tira
