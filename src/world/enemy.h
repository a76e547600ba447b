// An enemy: dies on any hard contact or explosion, leaves the enemies' container.
#pragma once

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class SpriteDisplay;
class RigidBody;
class CircleCollider;
class BoxCollider;

class Enemy : public Behaviour<Enemy> {
public:
    int tipoDeSprite = 0;
    const FondosSo* animExplosion = nullptr;
    GameObject* textoFlotantes = nullptr;
    // Where the pool keeps it (the trace names enemies so); -1 outside a pool.
    int indice = -1;

    void AnimacionEntrada(Vector3 posicion, bool isKinematic, int tipoDeEnemigo);
    void AnimacionSalida();
    void Remap(const CloneMap& m) override;

    SpriteDisplay* Sprite() const { return spriteRenderer; }
    RigidBody* Body() const { return rb; }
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
    void Enemigo(float sqrSpeed = 225);
    void TextosFlotantes(Vector3 at, int puntos);
    TimedSequence DesactivarObjectos(GameObject* target);
    void Parent();
    const content::SpriteEnemigos& Tipo() const;

    RigidBody* rb = nullptr;
    SpriteDisplay* spriteRenderer = nullptr;
    CircleCollider* circleCollider = nullptr;
    BoxCollider* boxCollider = nullptr;
};

}  // namespace tira
