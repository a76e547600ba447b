// The piece dropped by ability 2: bursts on its first contact, gone 1.2 s after its spawn.
#pragma once

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class SpriteDisplay;

class ExplosionHabilidad2 : public Behaviour<ExplosionHabilidad2> {
public:
    const FondosSo* explosion = nullptr;
    static constexpr float kVida = 1.2f;

    void ResetearValores();

    void Remap(const CloneMap& m) override { m(spriteRenderer); }

protected:
    void OnCreate() override;
    void OnContactStart(const Contact& c) override;

private:
    TimedSequence Vida();
    SpriteDisplay* spriteRenderer = nullptr;
};

}  // namespace tira
