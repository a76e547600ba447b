// An explosive tank: a hard knock or another blast sets it off; its blast area grows.
#pragma once

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class CircleCollider;

class TanqueExplosivo : public Behaviour<TanqueExplosivo> {
public:
    CircleCollider* collider2d = nullptr;  // the blast area, on its own object
    const FondosSo* spritesAnim = nullptr;

    void DesactivarGameObject();
    void Remap(const CloneMap& m) override;

protected:
    void OnContactStart(const Contact& c) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Tanque();
};

}  // namespace tira
