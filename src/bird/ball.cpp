/*
 * Takes a bird from its seat on the slingshot to its removal. A drag holds it inside the pull
 * circle and turns the pull into force and direction; the release launches it or tweens it back to
 * its seat. A launch starts DespuesDeLanzar, a timed sequence for the camera, the ability button
 * and the final removal, while contacts, triggers and Habilidades act on the flight in between.
 * isPickable separates the halves: drag and release need it true, abilities need it false. Launch,
 * SpringBack and HideDots use the manager unchecked, relying on OnPointerUp to have tested it.
 */
#include "bird/ball.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "camera/camara.h"
#include "level/canvas_game_manager.h"
#include "level/trace.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace tira {

namespace {

constexpr float kRadio = 2.5f;       // the pull circle
constexpr float kRadioCono = 0.7f;   // while the pointer is below the seat
// Has to stay at or below kLaunchThreshold (8.5), or a straight downward pull would launch.
constexpr float kFuerzaCono = 7.0f;  // never launches
// The downward cone, in radians of atan2: between about 69 and 103 degrees below +x.
constexpr float kConoMin = -1.79f, kConoMax = -1.21f;
// While aiming, the last dot sits 24 * 0.12 = 2.88 s into the flight; at the release it sits at 24
// * 0.1 = 2.4 s.
constexpr int kDots = 25;
constexpr float kDotStepDrag = 0.12f, kDotStepRelease = 0.1f;
constexpr int kHiddenDotsPerFrame = 3;

// Prefers the level controller's camera and falls back to the main one. The result can be null,
// and OnDrag then gives up.
Camera* AimCamera() {
    if (Camara* c = Camara::camara)
        if (c->mainCamera) return c->mainCamera;
    return Camera::Main();
}

// Activation comes before Play because LimpiarParticulas leaves the emitters' objects inactive.
void Show(ParticleEmitter* e) {
    if (!e) return;
    e->gameObject().SetActive(true);
    e->Play();
}

}  // namespace

// Fills only the pointers that are still null, so repeated calls keep parts that were already
// found or assigned.
void Ball::FindParts() {
    if (!rb) rb = gameObject().GetComponent<RigidBody>();
    if (!trailRenderer) trailRenderer = gameObject().GetComponent<Trail>();
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<SpriteDisplay>();
}

// The manager may touch a bird before its first frame (set-up, reset), so the parts are
// found as soon as the bird exists, and again at start in case they were added later.
void Ball::OnCreate() {
    FindParts();
}

void Ball::Start() {
    FindParts();
}

// Caches the position for OnDrag and calculatePosition. A drag moves the object without touching
// ballPos, so the pull and the dots are measured from the position of the last Update.
void Ball::Update() {
    Vector3 p = gameObject().Position();
    ballPos = {p.x, p.y};
}

CircleCollider* Ball::Circle() const {
    return gameObject().GetComponent<CircleCollider>();
}

// Turns false once DesactivarPelota has hidden the sprite, which lets the timed sequences avoid
// taking the same bird off twice.
bool Ball::OnField() const {
    return spriteRenderer && spriteRenderer->Visible();
}

bool Ball::Enlarged() const {
    // Birds of normal size must therefore keep a local x scale of 0.5 or less.
    return gameObject().LocalScale().x > 0.5f;
}

// Passes the bird's object and component pointers through the clone map. A new pointer member of
// that kind belongs here too; explosiones is a content record and is left out.
void Ball::Remap(const CloneMap& m) {
    m(rb);
    m(cuero);
    m(particulasRastreo);
    m(particulaHabilidad2);
    m(particulasPlumas);
    m(botonHabilidad);
    m(trailRenderer);
    m(spriteRenderer);
}

// Ballistic path from ballPos toward the anchor: start + aim * force * t + g * t² / 2. With force
// 10 and t 0.6 the point lies 6 units along the aim plus 0.18 * g. It matches the launch only
// while Launch uses force as the speed and gravityScale is 1.
Vector2 Ball::calculatePosition(float elapsedTime1) const {
    Vector2 g = PhysicsSystem::kDefaultGravity;
    if (auto* ps = engine().GetSystem<PhysicsSystem>()) g = ps->Gravity();
    float t = elapsedTime1;
    return ballPos + (anchorPos - ballPos).Normalized() * force * t + g * (0.5f * t * t);
}

// ---- drag and release ----

void Ball::OnDrag() {
    CanvasGameManager* gm = CanvasGameManager::gm;
    // Drags count only at normal time scale, so a paused or slowed game leaves the bird where it
    // is.
    if (!isPickable || engine().time.timeScale != 1.0f || !gm) return;
    // Stops follow, pan and pinch during the pull; Launch or SpringBack turns them back on.
    if (Camara* c = Camara::camara) c->camaraActivador = false;
    Camera* cam = AimCamera();
    if (!cam) return;
    Vector2 pointer = engine().input.MousePosition();
    Vector3 w = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    Vector2 m{w.x, w.y};

    direction = m - anchorPos;
    // Squared length of the pull, at most 6.25 on the full circle of 2.5.
    float s = (anchorPos - ballPos).SqrMagnitude();
    // The circle of the previous frame holds the bird.
    Vector2 p = direction.SqrMagnitude() >= radio * radio
                    ? anchorPos + (m - anchorPos).Normalized() * radio
                    : m;
    float a = std::atan2(direction.y, direction.x);
    if (a > kConoMin && a < kConoMax) {
        radio = kRadioCono;
        force = kFuerzaCono;
    } else {
        radio = kRadio;
        // Linear in the squared pull, from 5 at the anchor to maxPotencia at s = 6.25. With
        // maxPotencia 15, s = 2.1875 gives exactly 8.5, so the bird must be pulled more than about
        // 1.48 units to launch.
        force = 5 - s * (5 - gm->maxPotencia) / 6.25f;
    }
    gm->sizeLine = s;
    gameObject().SetPosition({p.x, p.y, 0});
    gm->ActivarDesactivarBotones(false);

    if (gm->activarHabil1) {
        for (int i = 0; i < kDots; ++i) {
            if (i < kHiddenDotsPerFrame) gm->SpawnTrayectoria({p.x, p.y, 0}, false);
            gm->SpawnTrayectoria(calculatePosition(float(i) * kDotStepDrag), true);
        }
    }
    // The bands appear only past a pull of about 0.14 units (the root of 0.02).
    if (s > 0.02f) {
        gm->ActivarLineRender(true);
        if (cuero) cuero->SetActive(true);
    }
}

void Ball::OnPointerUp() {
    if (!isPickable || !CanvasGameManager::gm) return;
    // A release at another time scale springs back however strong the pull was, which also
    // restores the camera and the buttons.
    if (engine().time.timeScale == 1.0f && force > kLaunchThreshold)
        Launch();
    else
        SpringBack();
}

void Ball::HideDots() {
    CanvasGameManager* gm = CanvasGameManager::gm;
    if (!gm->activarHabil1) return;
    for (int i = 0; i < kDots; ++i)
        gm->SpawnTrayectoria(calculatePosition(float(i) * kDotStepRelease), false);
}

void Ball::Launch() {
    CanvasGameManager* gm = CanvasGameManager::gm;
    if (gm->line) gm->line->SetVisible(false);
    if (gm->line2) gm->line2->SetVisible(false);
    if (cuero) cuero->SetActive(false);
    gm->isPickable2 = false;
    // From here further drags and releases are ignored, and Habilidades stops refusing the bird
    // for being seated.
    isPickable = false;

    // Gives the flight a solid circle of radius 1, whatever radius and trigger state the bird had
    // on its seat.
    if (CircleCollider* c = Circle()) {
        c->radius = 1;
        c->isTrigger = false;
    }
    if (rb) {
        rb->gravityScale = 1;
        // direction runs from the anchor to the pointer, so the bird leaves the opposite way. A
        // pull toward (-3, -4) with force 10 gives (6, 8); how far the pointer went past the
        // circle doesn't matter.
        rb->velocity = -direction.Normalized() * force;
    }
    if (trailRenderer) trailRenderer->SetVisible(true);
    if (trace::On()) {
        Vector2 v = -direction.Normalized() * force;
        trace::Event("launch")
            .Int("bird", personaje)
            .Num("force", force)
            .Num("vx", v.x)
            .Num("vy", v.y);
    }

    // Pan and zoom stay off until DesactivarCamara sets camaraActivador3 again, and activador2
    // makes the camera look up the tagged bird to follow.
    if (Camara* c = Camara::camara) {
        c->camaraActivador = true;
        c->camaraActivador3 = false;
        c->activador2 = true;
    }
    gm->AudioEfectos(gm->activarHabil3 ? 16 : 11);
    // Each character cries in a voice of its own pitch.
    gm->AudioVoz(CanvasGameManager::kGritoPajaro, 150.0f * float(personaje % 3) - 150);
    // Arms the grunt for this flight. The flag starts out true, so knocks before a first launch
    // make no sound.
    quejido_ = false;
    // Respawn runs before spawn is tested, so the losing check sees the count as Respawn leaves
    // it.
    gm->Respawn();
    StartSequence(DespuesDeLanzar());
    if (gm->spawn <= 0) gm->Perdiste();
    HideDots();
    if (Enlarged()) Show(particulaHabilidad2);
}

void Ball::SpringBack() {
    CanvasGameManager* gm = CanvasGameManager::gm;
    if (Camara* c = Camara::camara) c->camaraActivador = true;
    gm->ActivarDesactivarBotones(true);
    HideDots();
    // Blocks a new grab during the 0.2 s tween; Regreso makes the bird pickable again when the
    // tween completes.
    isPickable = false;
    TweenSystem::Of(engine())
        .Move(&gameObject(), {anchorPos.x, anchorPos.y, 0}, 0.2f)
        .OnComplete([this] { Regreso(); });
}

void Ball::Sentar() {
    isPickable = true;
    // A release with force 0 is below the launch threshold, so it can only spring back.
    force = 0;
    direction = {};
}

void Ball::Regreso() {
    Sentar();
    if (cuero) cuero->SetActive(false);
    if (CanvasGameManager* gm = CanvasGameManager::gm) gm->ActivarLineRender(false);
}

// ---- after the launch ----

TimedSequence Ball::DespuesDeLanzar() {
    // Times from the launch: camera, button and effects at 0.15 s, the previous bird's removal and
    // pose 3 at 0.65 s, player camera controls at 3.65 s, and this bird's own removal at 14 s.
    co_await Wait(0.15f);
    ActivarCamara();
    co_await Wait(0.5f);
    if (CanvasGameManager* gm = CanvasGameManager::gm) {
        // The bird launched before this one leaves when this one is well on its way.
        if (gm->spawn <= 2 && gm->spawn >= -1) {
            // The range check on spawn keeps this index between 0 and 3.
            GameObject* previa = gm->pelotas[gm->spawn + 1];
            Ball* b = previa ? previa->GetComponent<Ball>() : nullptr;
            if (b && b->OnField()) {
                b->DesactivarPelota();
                // Without its tag the old bird can't be found by the camera's search for "Pelota".
                previa->tag = "Untagged";
                if (b->botonHabilidad) b->botonHabilidad->SetInteractable(false);
            }
        }
    }
    Pose(3);
    co_await Wait(3.0f);
    DesactivarCamara();
    co_await Wait(3.35f);
    co_await Wait(7.0f);
    // An ability or the next bird's sequence may already have removed it, and a second call would
    // burst again.
    if (OnField()) DesactivarPelota();
}

void Ball::ActivarCamara() {
    CanvasGameManager* gm = CanvasGameManager::gm;
    // Opens the single use of the ability, so a call to Habilidades before this point in the
    // flight does nothing.
    activableHabilidad = true;
    Pose(2);
    Burst();
    if (Camara* c = Camara::camara) c->camaraActivador2 = true;
    Show(particulasRastreo);
    Show(particulasPlumas);
    if (gm && gm->elasticoEstatico) gm->elasticoEstatico->SetActive(true);
    if (tipoDeHabilidad > 0) ShowButton(true, true);
}

void Ball::DesactivarCamara() {
    // Hands pan and zoom back to the player; following goes on until a pan stops it.
    if (Camara* c = Camara::camara) c->camaraActivador3 = true;
}

// ---- contacts and the end of a flight ----

void Ball::OnContactStart(const Contact& c) {
    Pose(4);
    // One grunt a flight, at its first real knock.
    if (!quejido_ && c.relativeVelocity.SqrMagnitude() > 4) {
        quejido_ = true;
        if (CanvasGameManager* gm = CanvasGameManager::gm)
            gm->AudioVoz(CanvasGameManager::kQuejidoPajaro, 150.0f * float(personaje % 3) - 150);
    }
    if (trailRenderer) trailRenderer->SetVisible(false);
    StopEmitters();
    // Kind 5 can still be triggered after a hit; for the other kinds the first contact disables
    // the button.
    if (tipoDeHabilidad != 5 && botonHabilidad) botonHabilidad->SetInteractable(false);
    // Squared comparison: only a knock faster than 9 units per second bursts, while the grunt
    // above needs more than 2.
    if (c.relativeVelocity.SqrMagnitude() > 81.0f) Burst();
}

void Ball::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Limites")) {
        // Losing the tag comes with activador2 below: the camera searches again and can't choose
        // this bird.
        gameObject().tag = "Untagged";
        if (Camara* c = Camara::camara) c->activador2 = true;
        StopEmitters();
        if (rb) {
            rb->gravityScale = 0;
            rb->Sleep();
        }
    }
    // The elastic sound belongs to the pull, so a launched bird passing the same trigger is
    // silent.
    if (other.gameObject().CompareTag("SonidoElastic") && isPickable)
        if (CanvasGameManager* gm = CanvasGameManager::gm) gm->AudioEfectos(1);
}

// Takes the bird off by switching off its visible parts, collider and gravity; the object stays
// active. The timed sequence, the next bird's sequence and abilities 3, 4 and 5 all end here.
void Ball::DesactivarPelota() {
    ShowButton(false, false);
    Burst();
    if (rb) rb->gravityScale = 0;
    if (trailRenderer) trailRenderer->SetVisible(false);
    if (CircleCollider* c = Circle()) c->enabled = false;
    if (spriteRenderer) spriteRenderer->SetVisible(false);
    // The smoke ends with the bird; what is in the air fades out on its own.
    StopEmitters();
}

// Clear removes particles already in the air at once, unlike StopEmitters.
void Ball::LimpiarParticulas() {
    for (ParticleEmitter* e : {particulaHabilidad2, particulasRastreo, particulasPlumas}) {
        if (!e) continue;
        e->gameObject().SetActive(false);
        e->Clear();
    }
}

// Receives the delayed call from ability 5; the string must match the one given to Invoke there.
void Ball::OnInvoke(std::string_view name) {
    if (name == "DesactivarPelota") DesactivarPelota();
}

// ---- in-flight abilities ----

void Ball::Habilidades() {
    CanvasGameManager* gm = CanvasGameManager::gm;
    // Needs a known kind, a launched bird and the use opened by ActivarCamara, which is spent just
    // below.
    if (tipoDeHabilidad < 1 || tipoDeHabilidad > 5 || isPickable || !activableHabilidad || !gm)
        return;
    ShowButton(false, false);
    activableHabilidad = false;
    trace::Event("ability").Int("bird", personaje).Int("kind", tipoDeHabilidad);

    TweenSystem& tw = TweenSystem::Of(engine());
    const Vector3 pos = gameObject().Position();
    const Vector3 here{pos.x, pos.y, 0};
    const Quaternion none = Quaternion::Identity();
    switch (tipoDeHabilidad) {
        case 1:
            if (rb) {
                rb->mass += 2;
                // Keeps the heading and raises the speed by 70 percent: 10 becomes 17.
                rb->velocity = rb->velocity * 1.7f;
            }
            gm->AudioEfectos(19);
            break;
        case 2:
            gm->SpawnHabilidad2({pos.x - 1, pos.y - 1, 1}, none, {-5, -15});
            if (rb) {
                rb->Sleep();
                rb->AddImpulse({20, -25});
            }
            gm->AudioEfectos(14);
            break;
        case 3:
            if (rb) rb->Sleep();
            if (spriteRenderer) spriteRenderer->SetVisible(false);
            if (trailRenderer) trailRenderer->SetVisible(false);
            // Three pieces replace the bird, one at its height and one each a unit above and
            // below, with the last argument matching the side.
            gm->SpawnHabilidad3({pos.x, pos.y, 1}, none, 0);
            gm->SpawnHabilidad3({pos.x, pos.y + 1, 1}, none, 1);
            gm->SpawnHabilidad3({pos.x, pos.y - 1, 1}, none, -1);
            DesactivarPelota();
            gameObject().tag = "Untagged";
            if (Camara* c = Camara::camara) c->CamaraPosicionFinal();
            gm->AudioEfectos(15);
            break;
        case 4: {
            if (rb) {
                rb->Sleep();
                rb->gravityScale = 0;
            }
            if (particulasRastreo) particulasRastreo->Stop();  // it spins in place
            // The bird can't hit anything while it spins for a second; the end of the tween takes
            // it off.
            if (CircleCollider* c = Circle()) c->enabled = false;
            tw.LocalRotate(&gameObject(), 360, 1, RotateMode::Beyond360).OnComplete([this] {
                DesactivarPelota();
            });
            const AudiosSo* cat = gm->audiosUIyEfectos;
            if (cat && cat->personajes.size() > 4) {
                const Personajes& look = cat->personajes[4];
                // Never more than 8 pieces, and never past the shorter of the two lists.
                std::size_t n = std::min<std::size_t>(
                    8, std::min(look.posiciones.size(), look.rotaciones.size()));
                for (std::size_t i = 0; i < n; ++i) {
                    Vector3 P = look.posiciones[i];
                    // The same offset P places the piece around the bird and is passed on as its
                    // 2D vector.
                    gm->SpawnHabilidad4(here + P, look.rotaciones[i], {P.x, P.y});
                }
            }
            gm->AudioEfectos(20);
            break;
        }
        case 5:
            if (rb) {
                rb->Sleep();
                rb->gravityScale = 0;
            }
            if (trailRenderer) trailRenderer->SetVisible(false);
            if (particulasRastreo) particulasRastreo->Stop();
            gameObject().tag = "ExplosionTanque";
            // The bird swells to 4 times its size: its blast reaches about that far.
            gm->Explosion(here, 3.2f);
            if (explosiones && spriteRenderer) explosiones->Explosiones(*spriteRenderer);
            // As a trigger the growing circle overlaps its neighbours instead of pushing them
            // away.
            if (CircleCollider* c = Circle()) c->isTrigger = true;
            tw.Scale(&gameObject(), {4, 4, 1}, 1);
            gameObject().SetRotation(0.0f);
            // The delay equals the 1 s scale tween, so the bird disappears at full size.
            Invoke("DesactivarPelota", 1);
            gm->AudioEfectos(9);
            break;
    }
}

// ---- small helpers ----

void Ball::Burst() {
    if (CanvasGameManager* gm = CanvasGameManager::gm) {
        Vector3 p = gameObject().Position();
        gm->SpawnParticulas({p.x, p.y, p.z}, Quaternion::Identity(), tipoDeHabilidad);
    }
}

// Index 2 is used as the flight camera starts, 3 half a second later and 4 on a contact.
void Ball::Pose(int index) {
    if (CanvasGameManager* gm = CanvasGameManager::gm)
        gm->CambioSprite(spriteRenderer, personaje, index);
}

void Ball::StopEmitters() {
    for (ParticleEmitter* e : {particulasRastreo, particulasPlumas, particulaHabilidad2})
        if (e) e->Stop();
}

void Ball::ShowButton(bool shown, bool interactable) {
    if (!botonHabilidad) return;
    botonHabilidad->gameObject().SetActive(shown);
    botonHabilidad->SetInteractable(interactable);
}

}  // namespace tira
