// A block of a level's structure: cracks on hard hits, bursts above its type's speed.
#pragma once

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class ParticleEmitter;
class Label;
class SpriteDisplay;
class RigidBody;
class PolygonCollider;
class CircleCollider;
class BoxCollider;

class Bloques : public Behaviour<Bloques> {
public:
    ParticleEmitter* particula = nullptr;
    GameObject* textoFlotantes = nullptr;  // the floating points label's object
    int tipoDeSprite = 0;
    const FondosSo* spritesDeParticulas = nullptr;
    // Where the pool keeps it (the trace names blocks so); -1 outside a pool.
    int indice = -1;

    void AnimacionEntrada(Vector3 posicion, float rotacionZ, Vector3 size, bool isKinematic,
                          int tipoDeBloque, bool congelarRotacion);
    void AnimacionSalida();
    void Remap(const CloneMap& m) override;

    SpriteDisplay* Sprite() const { return spriteRenderer; }
    RigidBody* Body() const { return rb; }
    PolygonCollider* Polygon() const { return polygonCollider; }
    CircleCollider* Circle() const { return circleCollider; }
    BoxCollider* Box() const { return boxCollider; }

protected:
    void OnCreate() override;
    void OnContactStart(const Contact& c) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void TipoDeColider();
    TimedSequence DesactivarIsKinematic(bool isKinematic);
    void DesactivarComponentes();
    // `sqrSpeed`: how hard the blow was (a blast counts as a full one).
    void BloquesExplosion(float sqrSpeed = 225);
    void TextosFlotantes(int puntos);
    TimedSequence DesactivarObjectos(GameObject* target);
    void Parent();
    // The look of the current type, read afresh from the live manager's catalogue.
    const content::SpritesSo& Tipo() const;

    SpriteDisplay* spriteRenderer = nullptr;
    RigidBody* rb = nullptr;
    PolygonCollider* polygonCollider = nullptr;
    CircleCollider* circleCollider = nullptr;
    BoxCollider* boxCollider = nullptr;
};

}  // namespace tira
