#include "bird/explosion_habilidad2.h"

#include "level/canvas_game_manager.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace tira {

void ExplosionHabilidad2::OnCreate() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<SpriteDisplay>();
}

// The pool calls this before it activates the piece, so the parts may not be found yet.
void ExplosionHabilidad2::ResetearValores() {
    OnCreate();
    if (spriteRenderer && explosion) spriteRenderer->SetSprite(explosion->spriteDefault);
    if (auto* rb = gameObject().GetComponent<RigidBody>()) rb->isKinematic = false;
    if (auto* c = gameObject().GetComponent<CircleCollider>()) {
        c->isTrigger = false;
        c->radius = 1;
    }
    gameObject().SetLocalScale({0.8f, 0.8f, 1});
    gameObject().SetRotation(0.0f);
    // A piece handed out again lives its own full life, not the rest of the earlier one.
    StopAllSequences();
    StartSequence(Vida());
}

TimedSequence ExplosionHabilidad2::Vida() {
    co_await Wait(kVida);
    gameObject().SetActive(false);
}

void ExplosionHabilidad2::OnContactStart(const Contact& /*c*/) {
    if (spriteRenderer && explosion) explosion->Explosiones(*spriteRenderer);
    if (auto* rb = gameObject().GetComponent<RigidBody>()) {
        rb->Sleep();
        rb->isKinematic = true;
    }
    if (auto* c = gameObject().GetComponent<CircleCollider>()) {
        c->isTrigger = true;
        c->radius = 1;
    }
    TweenSystem::Of(engine()).Scale(&gameObject(), {5, 5, 0.7f}, 1.5f);
    gameObject().SetRotation(0.0f);
    if (CanvasGameManager* gm = CanvasGameManager::gm) {
        gm->AudioImpacto(9, 225);
        const Vector3 p = gameObject().Position();
        gm->Explosion(p, 3.5f);
    }
}

}  // namespace tira
