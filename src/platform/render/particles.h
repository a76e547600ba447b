// Particle emitters: bursts and streams of small pictures that move, fall and fade. The
// simulation runs on game time in the every-frame handler, headless too; drawing is the
// render system's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/object.h"
#include "core/random.h"
#include "render/render_system.h"

namespace tira {

class ParticleEmitter : public Behaviour<ParticleEmitter>, public WorldDrawable {
public:
    // A range [min, max]; a value is drawn uniformly for every particle.
    struct Range {
        float min = 0, max = 0;
    };
    struct Burst {
        float time = 0;  // seconds after the start of a cycle
        int count = 10;
    };
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1;
        float startSize = 1, rotation = 0, angularVelocity = 0;
        Color startColor;
    };

    // Cycle.
    float duration = 1;          // seconds of one cycle
    bool looping = false;        // otherwise it stops emitting after one cycle
    bool playOnActivate = true;  // a cycle starts whenever the object is activated
    // Once the cycle is over and the last particle has died, deactivate the object.
    bool deactivateWhenDone = false;

    // Emission.
    float rateOverTime = 0;  // particles per second during a cycle
    std::vector<Burst> bursts{{0, 10}};
    int maxParticles = 500;

    // Start values.
    Range lifetime{1, 1};
    Range speed{2, 4};
    Range startSize{0.2f, 0.4f};     // world units
    Color startColorA, startColorB;  // each particle takes a random mix of the two
    Range startRotation{0, 0};       // degrees
    Range angularVelocity{0, 0};     // degrees per second

    // Shape: particles leave from a circle of `radius` around the object, moving outwards
    // within `arc` degrees centred on `direction` (degrees, 90 = up, relative to the object).
    float radius = 0;
    float arc = 360;
    float direction = 90;

    // Over the lifetime.
    float gravityModifier = 0;  // times worldGravity
    float endSize = 1;          // size factor at the end of a particle's life
    float endAlpha = 0;         // alpha factor at the end of a particle's life
    float drag = 0;             // fraction of speed lost per second

    // Looks. A particle shows the first picture of its sheet; none: a soft round dot.
    std::vector<std::string> sheet;
    int sortingOrder = 0;

    static Vector2 worldGravity;

    // Control.
    void Play();   // starts a cycle (restarts a running one)
    void Stop();   // stops emitting; live particles play out
    void Clear();  // removes every live particle
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Emitting or with live particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Looks, set by the game's tints.
    void SetFirstPicture(std::string_view picture);
    const std::string& FirstPicture() const;
    void SetStartColors(Color a, Color b) {
        startColorA = a;
        startColorB = b;
    }
    void SetStartSizes(float a, float b) { startSize = {a, b}; }

    // Advances by `dt` seconds; the every-frame handler calls it with the frame's game time.
    void Simulate(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override { UnregisterDrawable(); }
    int SortingOrder() const override { return sortingOrder; }
    bool ShouldDraw() const override;
    void Draw(Painter& p) const override;

private:
    void Spawn(Vector2 origin, float rotationDeg);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float rateDebt_ = 0;
    std::size_t nextBurst_ = 0;
    Random random_;
};

}  // namespace tira
