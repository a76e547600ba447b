#include "render/particles.h"

#include <algorithm>
#include <cmath>

#include "core/engine.h"

namespace tira {

Vector2 ParticleEmitter::worldGravity{0, -9.81f};

void ParticleEmitter::OnCreate() {
    // Effects draw from their own stream so they never shift the game's random numbers; seeded
    // by the object's place in its engine, so every run of a scene shows the same particles.
    const ObjectId id = gameObject().Id();
    random_.Seed(0x5eed0001u + uint64_t(id.index) * 0x9e3779b97f4a7c15ull + id.generation);
    RegisterDrawable();
}

void ParticleEmitter::OnEnable() {
    // A fresh burst on every activation; what an earlier one left is gone with it.
    if (!playOnActivate) return;
    Clear();
    Play();
}

void ParticleEmitter::Update() {
    Simulate(engine().time.deltaTime);
    // An idle emitter (most of a level's, most of the time) leaves the update list.
    if (!IsAlive()) SetUpdating(false);
}

void ParticleEmitter::Play() {
    SetUpdating(true);
    playing_ = true;
    cycleTime_ = 0;
    rateDebt_ = 0;
    nextBurst_ = 0;
    // Bursts at time 0 leave at once, so a burst is visible in the frame it is asked for.
    Simulate(0);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

void ParticleEmitter::SetFirstPicture(std::string_view picture) {
    // Into the room the name already has: a pooled effect renamed per use allocates nothing.
    if (sheet.empty())
        sheet.emplace_back(picture);
    else
        sheet[0].assign(picture);
}

const std::string& ParticleEmitter::FirstPicture() const {
    static const std::string none;
    return sheet.empty() ? none : sheet[0];
}

void ParticleEmitter::Emit(int count) {
    SetUpdating(true);
    const GameObject& o = gameObject();
    for (int i = 0; i < count; ++i) Spawn(o.Position(), o.Rotation());
}

void ParticleEmitter::Spawn(Vector2 origin, float rotationDeg) {
    if (int(particles_.size()) >= maxParticles) return;
    Particle p;
    float ang = (direction + rotationDeg + random_.Range(-arc * 0.5f, arc * 0.5f)) * kDeg2Rad;
    Vector2 dir{std::cos(ang), std::sin(ang)};
    p.position = origin + dir * (radius * random_.Range(0.0f, 1.0f));
    p.velocity = dir * random_.Range(speed.min, speed.max);
    p.lifetime = std::max(1e-3f, random_.Range(lifetime.min, lifetime.max));
    p.startSize = random_.Range(startSize.min, startSize.max);
    p.startColor = Color::Lerp(startColorA, startColorB, random_.Range(0.0f, 1.0f));
    p.rotation = random_.Range(startRotation.min, startRotation.max);
    p.angularVelocity = random_.Range(angularVelocity.min, angularVelocity.max);
    particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is alive.
    const Vector2 g = worldGravity * gravityModifier;
    const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    std::size_t w = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (playing_) {
        const GameObject& o = gameObject();
        const Vector2 origin = o.Position();
        const float rot = o.Rotation();
        float from = cycleTime_, to = cycleTime_ + dt;
        for (;;) {
            float end = std::min(to, duration);
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) {
                for (int k = 0; k < bursts[nextBurst_].count; ++k) Spawn(origin, rot);
                ++nextBurst_;
            }
            if (rateOverTime > 0) {
                rateDebt_ += (end - from) * rateOverTime;
                while (rateDebt_ >= 1) {
                    Spawn(origin, rot);
                    rateDebt_ -= 1;
                }
            }
            if (to < duration) {
                cycleTime_ = to;
                break;
            }
            if (!looping || duration <= 0) {
                playing_ = false;
                cycleTime_ = duration;
                break;
            }
            // Wrap into the next cycle.
            from = 0;
            to -= duration;
            nextBurst_ = 0;
        }
    }
    if (deactivateWhenDone && !IsAlive() && dt > 0) gameObject().SetActive(false);
}

bool ParticleEmitter::ShouldDraw() const {
    return !particles_.empty() && IsActiveAndEnabled();
}

void ParticleEmitter::Draw(Painter& p) const {
    const std::string& pic = FirstPicture();
    const Affine2& m = p.Map();
    // One raster for the whole emitter, at its largest start size: particles that shrink
    // must not ask for a new raster every frame.
    const float maxSize = std::max(startSize.min, startSize.max) * std::max(1.0f, endSize);
    AtlasRegion reg = pic.empty()
                          ? p.renderer().Dot()
                          : p.renderer().Picture(pic, maxSize * m.ScaleX(), maxSize * m.ScaleY());
    if (!reg.Valid()) return;
    for (const Particle& q : particles_) {
        float t = q.age / q.lifetime;
        float half = 0.5f * q.startSize * mathf::Lerp(1.0f, endSize, t);
        Color c = q.startColor;
        c.a *= mathf::Lerp(1.0f, endAlpha, t);
        if (c.a <= 0 || half <= 0) continue;
        const Affine2 local = m * Affine2::TRS(q.position, q.rotation, {half, half});
        Vector2 corners[4] = {local({-1, 1}), local({1, 1}), local({1, -1}), local({-1, -1})};
        p.renderer().Quad(reg, corners, c);
    }
}

}  // namespace tira
