/*
 * Sets a tank off on a hard knock or a tagged trigger and tidies up after it. Tanque starts sound,
 * blast and animation, switches the area on and scales both objects up. The end of the area's
 * tween calls DesactivarGameObject, which restores sizes and picture and switches the tank off.
 */
#include "world/tanque_explosivo.h"

#include "level/canvas_game_manager.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace tira {

namespace {
constexpr float kKnockSqrSpeed = 2.25f;
constexpr int kClipExplosion = 9;
// Tanque() works the shown blast's reach out from this: 0.2 x 3 x 1.2 x 3 = 2.16.
constexpr float kAreaRadius = 0.2f;
constexpr Vector3 kTankScale{1.2f, 1.2f, 1};
constexpr Vector3 kSwell{3, 3, 1};
constexpr float kTankSwell = 0.7f;
constexpr float kAreaSwell = 1;
}  // namespace

void TanqueExplosivo::Remap(const CloneMap& m) {
    m(collider2d);
}

void TanqueExplosivo::OnContactStart(const Contact& c) {
    if (c.relativeVelocity.SqrMagnitude() > kKnockSqrSpeed) Tanque();
}

void TanqueExplosivo::OnTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    if (o.CompareTag("ExplosionTanque") || o.CompareTag("Pelota2")) Tanque();
}

void TanqueExplosivo::Tanque() {
    GameObject& self = gameObject();
    GameObject& area = collider2d->gameObject();
    CanvasGameManager::gm->AudioImpacto(kClipExplosion, 225);
    // The area swells to its full reach over a second; the blast shows it at once.
    CanvasGameManager::gm->Explosion(self.Position(), kAreaRadius * kSwell.x * 1.2f * 3);
    area.SetActive(true);
    self.GetComponent<BoxCollider>()->enabled = false;
    spritesAnim->Explosiones(*self.GetComponent<SpriteDisplay>());
    TweenSystem& tw = TweenSystem::Of(engine());
    tw.Scale(&self, kSwell, kTankSwell);
    // The area grows by scale alone; its radius stays as it rests.
    tw.Scale(&area, kSwell, kAreaSwell).OnComplete([this] { DesactivarGameObject(); });
}

// Runs when the area's 1 second swell ends, later than the tank's own 0.7 second one, so neither
// tween is left to undo the scales restored here.
void TanqueExplosivo::DesactivarGameObject() {
    GameObject& self = gameObject();
    GameObject& area = collider2d->gameObject();
    collider2d->radius = kAreaRadius;
    area.SetLocalScale({1, 1, 1});
    area.SetActive(false);
    self.SetLocalScale(kTankScale);
    self.GetComponent<SpriteDisplay>()->SetSprite(spritesAnim->spriteDefault);
    self.SetActive(false);
}

}  // namespace tira
