/*
 * Moves and zooms the level camera. Start and Resetear play an opening zoom and begin
 * CamaraEmpezar, which arms the controls after 2.75 s. From then on Update follows the tagged
 * bird, or lets the player pan and zoom, as the activador flags set here and by Ball allow. Follow
 * and pan both go through Clamped, so they change only x and stay within the level's limits.
 */
#include "camera/camara.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace tira {

Camara* Camara::camara = nullptr;

namespace {
// Presses reach the world through whichever camera is the main one now, so a scene change
// never leaves the physics holding a dead camera.
Vector2 ScreenToWorldByMainCamera(Vector2 screen) {
    // With no main camera the screen point comes back unchanged.
    Camera* c = Camera::Main();
    if (!c) return screen;
    Vector3 w = c->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}
}  // namespace

// Falls back to a default record when the level list, the level number or the entry is missing, so
// callers can use the reference without a check.
const NivelesSo& Camara::L() const {
    static const NivelesSo none;
    const NivelesSo* l = niveles && nivel ? niveles->Nivel(*nivel) : nullptr;
    return l ? *l : none;
}

Vector3 Camara::StartView() const {
    return {L().camaraInicial.x, kY, kZ};
}

Vector3 Camara::Clamped(Vector3 p) const {
    const NivelesSo& l = L();
    // The start view is the right-hand limit. With a left limit of -5 and a start of 8, x = 10
    // becomes 8; y and z are fixed whatever p holds.
    return {mathf::Clamp(p.x, l.limiteIzquierdaCamera, l.camaraInicial.x), kY, kZ};
}

GameObject* Camara::Target() const {
    return engine().Resolve(pelota);
}

void Camara::TweenSize(float to, float duration, float delay) {
    if (!mainCamera) return;
    TweenSystem::Of(engine())
        .Property<&Camera::OrthographicSize, &Camera::SetOrthographicSize>(mainCamera, to, duration)
        .SetDelay(delay);
}

void Camara::Start() {
    camara = this;
    // Found before the first TweenSize, which does nothing without a camera.
    mainCamera = gameObject().GetComponent<Camera>();
    if (auto* ps = engine().GetSystem<PhysicsSystem>())
        if (!ps->screenToWorld) ps->screenToWorld = ScreenToWorldByMainCamera;
    TweenSize(12, 1.5f);
    gameObject().SetPosition(StartView());
    // Waits out the first zoom: size 12 is reached at 1.5 s, then the level's own size between 2
    // and 4 s.
    TweenSize(L().sizeCamera, 2, 2);
    StartSequence(CamaraEmpezar());
}

void Camara::OnDestroy() {
    // Another controller may have taken the static pointer already, and it must not be cleared
    // then.
    if (camara == this) camara = nullptr;
}

TimedSequence Camara::CamaraEmpezar() {
    co_await Wait(2.75f);
    activador = true;
    activador2 = true;
}

// A positive increment shrinks the view, which zooms in; the size stays within kZoomMin and
// kZoomMax.
void Camara::Zooom(float increment) {
    if (!mainCamera) return;
    mainCamera->SetOrthographicSize(
        mathf::Clamp(mainCamera->OrthographicSize() - increment, kZoomMin, kZoomMax));
}

// Critically damped spring toward the target's x, without a speed cap.
void Camara::SmoothCamera() {
    GameObject* target = Target();
    if (!target) return;
    const float dt = engine().time.deltaTime;
    const float current = gameObject().Position().x;
    const float goal = target->Position().x;
    // With kSmoothTime 0.5, omega is 4. From rest, 10 units short of the goal at 60 frames per
    // second, the first step covers only about 0.02 units and leaves a velocity near 2.5.
    const float omega = 2.0f / kSmoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float c = current - goal;
    const float t = (currentVelocity.x + omega * c) * dt;
    currentVelocity.x = (currentVelocity.x - omega * t) * e;
    float result = goal + (c + t) * e;
    // True when the step reached or passed the goal from either side; snapping there and dropping
    // the velocity prevents a swing back.
    if ((goal - current > 0.0f) == (result > goal)) {
        result = goal;
        currentVelocity.x = 0;
    }
    gameObject().SetPosition(Clamped({result, 0, 0}));
}

void Camara::Sacudir(float amplitude, float seconds) {
    // A bigger shake wins over what is left of a smaller one.
    const float left =
        sacudidaTiempo_ > 0 ? sacudida_ * std::max(0.0f, 1 - sacudidaEdad_ / sacudidaTiempo_) : 0;
    // Halfway through a shake of amplitude 1, 0.5 is left, so a new one of 0.4 is ignored.
    if (amplitude < left) return;
    sacudida_ = amplitude;
    // The floor keeps the divisions by this duration away from zero.
    sacudidaTiempo_ = std::max(seconds, 1e-3f);
    sacudidaEdad_ = 0;
}

void Camara::Update() {
    const Input& in = engine().input;
    if (mainCamera) {
        Vector2 off;
        // The shake ages even while a pull suppresses it. It changes only drawOffset, so follow
        // and limits work on the unshaken position.
        sacudidaEdad_ += engine().time.deltaTime;
        if (sacudidaEdad_ < sacudidaTiempo_ && camaraActivador) {
            // Two detuned sines: a shake with no random numbers, the same every run.
            const float k = 1 - sacudidaEdad_ / sacudidaTiempo_;
            const float a = sacudida_ * k * k, t = sacudidaEdad_;
            off = {a * std::sin(t * 71), a * 0.8f * std::sin(t * 53 + 1.3f)};
        }
        mainCamera->drawOffset = off;
    }
    const bool controls = camaraActivador && activador && camaraActivador3;

    GameObject* target = Target();
    if (target && activador && camaraActivador && camaraActivador2) SmoothCamera();

    Vector2 pointer = in.MousePosition();
    if (mainCamera && in.GetMouseButtonDown() && controls && engine().time.timeScale == 1.0f)
        touchStart = mainCamera->ScreenToViewportPoint({pointer.x, pointer.y, 0});

    if (in.TouchCount() == 2 && controls) {
        const Touch& a = in.GetTouch(0);
        const Touch& b = in.GetTouch(1);
        Vector2 pa = a.position - a.deltaPosition, pb = b.position - b.deltaPosition;
        // Fingers spreading by 40 give an increment of 2, so the view size drops by 2.
        float increment =
            (Vector2::Distance(a.position, b.position) - Vector2::Distance(pa, pb)) * kPinchFactor;
        Zooom(increment);
    } else if (in.GetMouseButton() && controls && mainCamera) {
        // A pan ends the following until the next flight or Resetear turns it on again.
        camaraActivador2 = false;
        Vector3 now = mainCamera->ScreenToViewportPoint({pointer.x, pointer.y, 0});
        // touchStart stays at the press point, so the gap is added every frame the press is held;
        // moving left of it slides the view right.
        gameObject().SetPosition(Clamped(gameObject().Position() + (touchStart - now)));
    }

    // Only a turn of the wheel zooms: a level may open at a size outside the player's range.
    if (activador && camaraActivador3 && in.ScrollDelta() != 0.0f) Zooom(in.ScrollDelta());

    // If no object has the tag, the last target is kept.
    if (activador2)
        if (GameObject* tagged = engine().FindWithTag("Pelota")) pelota = tagged->Id();
}

void Camara::Resetear() {
    activador = false;
    activador2 = false;
    camaraActivador = camaraActivador2 = camaraActivador3 = true;
    TweenSystem::Of(engine()).Move(&gameObject(), StartView(), 1);
    TweenSize(12, 1.5f);
    TweenSize(L().sizeCamera, 1, 2);
    // Only the newest arming counts: an earlier one would wake the controls too soon.
    StopAllSequences();
    StartSequence(CamaraEmpezar());
}

// Starts no CamaraEmpezar of its own, so follow and controls stay off until one finishes.
void Camara::VolverCamaraInicio() {
    activador = false;
    activador2 = false;
    TweenSystem::Of(engine()).Move(&gameObject(), StartView(), 1.5f);
}

void Camara::CamaraPosicionFinal() {
    TweenSystem::Of(engine()).Move(&gameObject(), StartView(), 1);
}

void Camara::AumentoLanzar(float aumento) {
    if (!mainCamera) return;
    // The size is read before the tweens begin. From 8 with aumento 2, the view goes to 6 in 1 s,
    // then returns to 8 between 3.5 and 6.5 s.
    float s = mainCamera->OrthographicSize();
    TweenSize(s - aumento, 1);
    TweenSize(s, 3, 3.5f);
}

}  // namespace tira
