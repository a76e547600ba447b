// The punch of a blast, a pop or a collapse: a flash, a filled shock wave and flying debris,
// played by a few reused objects on game time. Nothing is made or freed while it plays.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace tira {

class ParticleEmitter;
class SpriteDisplay;

class Estallido : public Behaviour<Estallido> {
public:
    // Its parts, children of its object (wired by the scene).
    SpriteDisplay* destello = nullptr;
    SpriteDisplay* onda = nullptr;
    ParticleEmitter* restos = nullptr;

    // Plays at `at` reaching `radius` world units, the wave and debris tinted `tinte`,
    // throwing `piezas` pieces. Restarts it if it was still playing.
    void Play(Vector3 at, float radius, Color tinte, int piezas);
    // Still showing something.
    bool Busy() const;
    float Age() const { return t_; }

    static constexpr float kFlash = 0.12f, kWave = 0.45f;

    void Update() override;
    void Remap(const CloneMap& m) override;

private:
    void Pose();
    float t_ = 1e9f;
    float radius_ = 1;
    Color tinte_{1, 1, 1, 1};
};

}  // namespace tira
