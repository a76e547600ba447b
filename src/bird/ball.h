// A bird: dragged on the slingshot, launched, flying, hitting things, taken off the field.
#pragma once

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class RigidBody;
class CircleCollider;
class SpriteDisplay;
class Trail;
class ParticleEmitter;
class Button;

class Ball : public Behaviour<Ball> {
public:
    Vector2 anchorPos;
    bool isPickable = false;
    RigidBody* rb = nullptr;
    GameObject* cuero = nullptr;
    ParticleEmitter* particulasRastreo = nullptr;
    ParticleEmitter* particulaHabilidad2 = nullptr;
    ParticleEmitter* particulasPlumas = nullptr;
    int tipoDeHabilidad = 0;
    const FondosSo* explosiones = nullptr;
    Button* botonHabilidad = nullptr;
    int personaje = 0;
    bool activableHabilidad = false;

    // Launch speed at which a release launches rather than springs back (strictly above).
    static constexpr float kLaunchThreshold = 8.5f;

    Vector2 calculatePosition(float elapsedTime1) const;
    TimedSequence DespuesDeLanzar();
    void Regreso();
    void ActivarCamara();
    void DesactivarCamara();
    void Habilidades();
    void DesactivarPelota();
    void LimpiarParticulas();

    float Force() const { return force; }
    // Seats the bird for a pull: pickable, holding no pull of an earlier attempt, so a press
    // released before any drag step never launches it.
    void Sentar();
    float Radio() const { return radio; }
    Vector2 Direction() const { return direction; }
    SpriteDisplay* Sprite() const { return spriteRenderer; }
    Trail* TrailRenderer() const { return trailRenderer; }
    CircleCollider* Circle() const;
    // Still on the field: its sprite is shown.
    bool OnField() const;
    // Larger than a normal bird (the bar's ability 2).
    bool Enlarged() const;

    void Remap(const CloneMap& m) override;

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDrag() override;
    void OnPointerUp() override;
    void OnContactStart(const Contact& c) override;
    void OnTriggerEnter(Collider& other) override;
    void OnInvoke(std::string_view name) override;

private:
    void FindParts();
    void Launch();
    void SpringBack();
    void HideDots();
    void Burst();
    void Pose(int index);
    void StopEmitters();
    void ShowButton(bool shown, bool interactable);

    float radio = 2.5f;
    float force = 0;
    Vector2 direction;
    bool quejido_ = true;  // the flight's grunt is spent (none before a launch)
    Vector2 ballPos;
    Trail* trailRenderer = nullptr;
    SpriteDisplay* spriteRenderer = nullptr;
};

}  // namespace tira
