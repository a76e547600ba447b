/*
 * Carries an enemy from its entrance to its death and removal. AnimacionEntrada sets type,
 * colliders and picture and moves it as a kinematic body, until a delayed sequence applies the
 * mode the caller wants. A hard contact or a blast goes to Enemigo, which hides the enemy,
 * detaches it from its parent, has CanvasGameManager score the death, shows the points through
 * TextosFlotantes and calls Ganar last. The object itself is switched off later, by a timed
 * sequence.
 */
#include "world/enemy.h"

#include "level/canvas_game_manager.h"
#include "level/trace.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace tira {

namespace {
constexpr float kKillSqrSpeed = 2.25f;  // any contact above speed 1.5 kills
constexpr int kClipMuerte = 2;
constexpr int kClipQuejido = 29;     // a knock it survives
constexpr float kGruntSqrSpeed = 1;  // above speed 1, short of a kill
constexpr float kPlacementTime = 1;
constexpr float kKinematicSwitch = 1.5f;
constexpr float kLabelPulse = 0.3f;
constexpr float kVanish = 2;
constexpr float kHold = 1;
constexpr float kLabelShrink = 0.5f;
}  // namespace

const content::SpriteEnemigos& Enemy::Tipo() const {
    return CanvasGameManager::gm->audiosUIyEfectos
        ->contenedorTipoEnemigos[std::size_t(tipoDeSprite)];
}

void Enemy::Remap(const CloneMap& m) {
    m(textoFlotantes);
}

void Enemy::OnCreate() {
    GameObject& o = gameObject();
    rb = o.GetComponent<RigidBody>();
    spriteRenderer = o.GetComponent<SpriteDisplay>();
    circleCollider = o.GetComponent<CircleCollider>();
    boxCollider = o.GetComponent<BoxCollider>();
}

void Enemy::AnimacionEntrada(Vector3 posicion, bool isKinematic, int tipoDeEnemigo) {
    rb->Sleep();
    // The rotation is looked up by the argument because tipoDeSprite still holds the previous type
    // here; it has to be set before TipoDeColider() and Tipo() are used below.
    gameObject().SetRotation(
        CanvasGameManager::gm->audiosUIyEfectos->contenedorTipoEnemigos[std::size_t(tipoDeEnemigo)]
            .rotacionZ);
    rb->isKinematic = true;
    tipoDeSprite = tipoDeEnemigo;
    TipoDeColider();
    spriteRenderer->SetVisible(true);
    spriteRenderer->SetSprite(Tipo().sprite);
    TweenSystem::Of(engine()).Move(&gameObject(), posicion, kPlacementTime);
    // The move ends after 1 second and the switch comes at 1.5, which leaves half a second at rest
    // before physics may take over.
    StartSequence(DesactivarIsKinematic(isKinematic));
}

void Enemy::TipoDeColider() {
    const content::SpriteEnemigos& t = Tipo();
    circleCollider->enabled = t.circleColider;
    boxCollider->enabled = t.boxColider;
    boxCollider->size = t.boxColiderSize;
    // Enemy types differ in size: the look's footprint sizes the picture and the round body.
    circleCollider->radius = t.boxColiderSize.x * 0.5f;
    spriteRenderer->size = t.boxColiderSize;
}

TimedSequence Enemy::DesactivarIsKinematic(bool isKinematic) {
    co_await Wait(kKinematicSwitch);
    rb->isKinematic = isKinematic;
}

void Enemy::OnContactStart(const Contact& c) {
    const float s = c.relativeVelocity.SqrMagnitude();
    // These are squared speeds: 1.6 gives 2.56 and kills, 1.2 gives 1.44 and only groans, 1 or
    // less is silent. The groan also needs a visible sprite, which Enemigo() hides, so a dead
    // enemy stays quiet.
    if (s > kKillSqrSpeed)
        Enemigo(s);
    else if (s > kGruntSqrSpeed && spriteRenderer->Visible() && CanvasGameManager::gm->spawn < 4)
        CanvasGameManager::gm->AudioImpacto(kClipQuejido, s);
}

void Enemy::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("ExplosionTanque")) Enemigo();
}

void Enemy::DesactivarComponentes() {
    circleCollider->enabled = false;
    boxCollider->enabled = false;
    rb->isKinematic = true;
}

void Enemy::Enemigo(float sqrSpeed) {
    rb->Sleep();
    spriteRenderer->SetVisible(false);
    DesactivarComponentes();
    CanvasGameManager* gm = CanvasGameManager::gm;
    gm->AudioImpacto(kClipMuerte, sqrSpeed);
    // Leaving the container is what counts the enemy as gone.
    const Vector3 at = gameObject().Position();
    gm->Pop(at);
    gameObject().SetParent(nullptr, true);
    gm->Puntos();
    // puntosUltimos is read after Puntos() has scored this death; label and trace must use the
    // same value.
    TextosFlotantes(at, gm->puntosUltimos);
    if (trace::On())
        trace::Event("enemy_died").Int("index", indice).Int("points", gm->puntosUltimos);
    // Comes after the enemy has left its parent, so a count of the container no longer includes
    // it.
    gm->Ganar();
}

void Enemy::TextosFlotantes(Vector3 at, int puntos) {
    GameObject& self = gameObject();
    // The label shows the points really earned; a death that earns none shows none.
    if (puntos > 0) {
        CanvasGameManager::gm->EtiquetaPuntos(textoFlotantes, at, puntos, kLabelPulse,
                                              [this] { Parent(); });
    }
    // Plays on the sprite the death has just hidden: the points label is what is seen.
    if (animExplosion) animExplosion->Explosiones(*spriteRenderer);
    StartSequence(DesactivarObjectos(&self));
}

TimedSequence Enemy::DesactivarObjectos(GameObject* target) {
    co_await Wait(kVanish);
    target->SetActive(false);
}

// Puts the label back under the enemy, at its position and unrotated, wherever showing the points
// had left it.
void Enemy::Parent() {
    GameObject& self = gameObject();
    textoFlotantes->SetParent(&self, true);
    textoFlotantes->SetPosition(self.Position());
    textoFlotantes->SetRotation(0.0f);
}

void Enemy::AnimacionSalida() {
    DesactivarComponentes();
    TweenSystem& tw = TweenSystem::Of(engine());
    tw.Scale(textoFlotantes, {0, 0, 0}, kLabelShrink);
    Parent();
    // Moving to its own position holds the enemy still for 1 second.
    tw.Move(&gameObject(), gameObject().Position(), kHold);
}

}  // namespace tira
