// A bird: dragged on the slingshot, launched, flying, hitting things, taken off the field.
#pragma once

#include "content/records.h"
#include "platform/engine.h"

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

    Vector2 calculatePosition(float elapsedTime1) const;
    TimedSequence DespuesDeLanzar();
    void Regreso();
    void ActivarCamara();
    void DesactivarCamara();
    void Habilidades();
    void DesactivarPelota();
    void LimpiarParticulas();

    float Force() const { return force; }
    float Radio() const { return radio; }
    SpriteDisplay* Sprite() const { return spriteRenderer; }
    Trail* TrailRenderer() const { return trailRenderer; }
    CircleCollider* Circle() const;

    void Remap(const CloneMap& m) override;

protected:
    void Start() override;
    void Update() override;
    void OnDrag() override;
    void OnPointerUp() override;
    void OnContactStart(const Contact& c) override;
    void OnTriggerEnter(Collider& other) override;
    void OnInvoke(std::string_view name) override;

private:
    float radio = 2.5f;
    float force = 0;
    Vector2 direction;
    Vector2 ballPos;
    Trail* trailRenderer = nullptr;
    SpriteDisplay* spriteRenderer = nullptr;
};

}  // namespace tira
