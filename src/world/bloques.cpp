/*
 * Runs a structure block from its flight into place to its crack, burst and removal.
 * AnimacionEntrada puts on the type's look and colliders and moves the block as a kinematic body;
 * a delayed sequence then sets the body mode the caller asked for. Contacts and blast triggers
 * lead to BloquesExplosion, which turns the colliders off, reports the break to CanvasGameManager
 * and hands the points to TextosFlotantes for label, particles and delayed deactivation. The
 * type's data is looked up through tipoDeSprite, so that must be set first.
 */
#include "world/bloques.h"

#include <cstdint>

#include "level/canvas_game_manager.h"
#include "level/trace.h"
#include "platform/physics/physics.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace tira {

namespace {
constexpr float kDamageSqrSpeed = 2.25f;  // a hit above speed 1.5 cracks
constexpr float kPlacementTime = 1;
constexpr float kKinematicSwitch = 2;
constexpr float kLabelPulse = 0.5f;
constexpr float kVanish = 1.5f;
constexpr float kHold = 1.3f;
}  // namespace

// Needs a live gm and a tipoDeSprite inside contenedorTipoBloques; the cast would turn a negative
// one into a huge index.
const content::SpritesSo& Bloques::Tipo() const {
    return CanvasGameManager::gm->audiosUIyEfectos
        ->contenedorTipoBloques[std::size_t(tipoDeSprite)];
}

void Bloques::Remap(const CloneMap& m) {
    m(particula);
    m(textoFlotantes);
}

void Bloques::OnCreate() {
    GameObject& o = gameObject();
    spriteRenderer = o.GetComponent<SpriteDisplay>();
    rb = o.GetComponent<RigidBody>();
    polygonCollider = o.GetComponent<PolygonCollider>();
    circleCollider = o.GetComponent<CircleCollider>();
    boxCollider = o.GetComponent<BoxCollider>();
}

void Bloques::AnimacionEntrada(Vector3 posicion, float rotacionZ, Vector3 size, bool isKinematic,
                               int tipoDeBloque, bool congelarRotacion) {
    rb->Sleep();
    rb->isKinematic = true;
    tipoDeSprite = tipoDeBloque;
    TipoDeColider();
    spriteRenderer->SetVisible(true);
    spriteRenderer->SetSprite(Tipo().spriteBase);
    gameObject().SetLocalScale(size);
    TweenSystem& tw = TweenSystem::Of(engine());
    tw.Move(&gameObject(), posicion, kPlacementTime);
    tw.LocalRotate(&gameObject(), rotacionZ, kPlacementTime, RotateMode::Shortest);
    // The placement takes 1 second and this switch comes after 2, so the block rests in place for
    // a second before it can become dynamic.
    StartSequence(DesactivarIsKinematic(isKinematic));
    rb->freezeRotation = congelarRotacion;
}

void Bloques::TipoDeColider() {
    const content::SpritesSo& t = Tipo();
    polygonCollider->enabled = t.polyColider;
    circleCollider->enabled = t.circleColider;
    boxCollider->enabled = t.boxColider;
    boxCollider->size = t.boxColiderSize;
    // The look's footprint is also the picture's size.
    spriteRenderer->size = t.boxColiderSize;
}

TimedSequence Bloques::DesactivarIsKinematic(bool isKinematic) {
    co_await Wait(kKinematicSwitch);
    rb->isKinematic = isKinematic;
}

void Bloques::OnContactStart(const Contact& c) {
    const content::SpritesSo& t = Tipo();
    const float s = c.relativeVelocity.SqrMagnitude();
    // The break speed squared as a whole number; 64 bits so no authored value overflows.
    const int64_t rompe = int64_t(t.velociad) * int64_t(t.velociad);
    // Both sides are squared speeds. With velociad 5 a hit at speed 6 gives 36 > 25 and breaks,
    // speed 4 gives 16 and only cracks, speed 1 does nothing. The break is tested first, so a type
    // with velociad 1 bursts without ever cracking.
    if (s > float(rompe)) {
        spriteRenderer->SetVisible(false);
        BloquesExplosion(s);
    } else if (s > kDamageSqrSpeed) {
        CanvasGameManager::gm->AudioImpacto(t.audioImpacto, s);
        spriteRenderer->SetSprite(t.spriteDamage);
    }
}

void Bloques::OnTriggerEnter(Collider& other) {
    // A type with desactivarExplosiones ignores blasts, but a hard enough contact still breaks it.
    if (other.gameObject().CompareTag("ExplosionTanque") && !Tipo().desactivarExplosiones) {
        spriteRenderer->SetVisible(false);
        BloquesExplosion();
    }
}

void Bloques::DesactivarComponentes() {
    rb->isKinematic = true;
    polygonCollider->enabled = false;
    circleCollider->enabled = false;
    boxCollider->enabled = false;
}

void Bloques::BloquesExplosion(float sqrSpeed) {
    spriteRenderer->SetVisible(false);
    // The object stays active for another 1.5 seconds while label and particles show, so its
    // colliders must go now or the unseen block would still be solid.
    DesactivarComponentes();
    rb->Sleep();
    CanvasGameManager::gm->AudioImpacto(Tipo().audioexplosion, sqrSpeed);
    const int puntos = CanvasGameManager::gm->PuntosBloques();
    if (trace::On()) trace::Event("block_broken").Int("index", indice);
    CanvasGameManager::gm->BloqueRoto(gameObject().Position());
    TextosFlotantes(puntos);
}

void Bloques::TextosFlotantes(int puntos) {
    GameObject& self = gameObject();
    // The label shows what was earned; a break that earns nothing shows none.
    if (puntos > 0) {
        // The callback hands the label back to the block through Parent(). It captures this, so
        // the block must outlive it.
        CanvasGameManager::gm->EtiquetaPuntos(textoFlotantes, self.Position(), puntos, kLabelPulse,
                                              [this] { Parent(); });
    }
    particula->SetFirstPicture(spritesDeParticulas->fondos[std::size_t(Tipo().spriteParticula)]);
    particula->gameObject().SetActive(true);
    StartSequence(DesactivarObjectos(&self));
}

TimedSequence Bloques::DesactivarObjectos(GameObject* target) {
    co_await Wait(kVanish);
    target->SetActive(false);
}

void Bloques::Parent() {
    GameObject& self = gameObject();
    textoFlotantes->SetParent(&self, true);
    textoFlotantes->SetPosition(self.Position());
    textoFlotantes->SetRotation(0.0f);
}

void Bloques::AnimacionSalida() {
    DesactivarComponentes();
    textoFlotantes->SetActive(false);
    TweenSystem& tw = TweenSystem::Of(engine());
    tw.Scale(textoFlotantes, {0, 0, 0}, kLabelPulse);
    Parent();
    particula->Clear();
    particula->gameObject().SetActive(false);
    // The target is the block's own position, so this tween holds it still for 1.3 seconds.
    tw.Move(&gameObject(), gameObject().Position(), kHold);
}

}  // namespace tira
