// The birds on the real level scene: the shipped content, the real manager seating them, the
// real pools, camera and sounds. Helpers drag the seated bird with the pointer, as a player.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "camera/camara.h"
#include "content/load.h"
#include "level/level_fixture.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/storage/paths.h"
#include "pools/object_pool.h"

namespace tira::testutil {

// Pool keys of the shipped pool table.
inline constexpr int kPoolRafagas = 0, kPoolHabilidad2 = 1, kPoolHabilidad3 = 2,
                     kPoolHabilidad4 = 3, kPoolPuntos = 4;

// The first shipped level (1-based) whose layout `want` accepts; 0 when none does.
inline int ShippedLevel(const std::function<bool(const NivelesSo&)>& want) {
    const content::LoadResult shipped = content::LoadContent(paths::AssetsDir());
    if (!shipped) return 0;
    const auto& niveles = shipped.content->contenedor.niveles;
    for (std::size_t i = 0; i < niveles.size(); ++i)
        if (want(niveles[i])) return int(i) + 1;
    return 0;
}

// Nothing of the level stands within `x` of the slingshot side: a young flight meets nothing.
inline bool ClearUpTo(const NivelesSo& l, float x) {
    for (const auto& b : l.posicioneses)
        if (b.posicionesObjectos.x < x) return false;
    for (const auto& e : l.posicionesEnemigos)
        if (e.posicionesEnemigos.x < x) return false;
    for (const auto& t : l.posicionesTanques)
        if (t.posicionesTanques.x < x) return false;
    return l.prefapRelieve.empty();
}

// The ability kind of the first bird to fly (the birds fly from index 3 down).
inline int FirstKind(const NivelesSo& l) {
    return l.tipoDePersonajes.size() == 4 ? l.tipoDePersonajes[3].tipoDeHabilidad : -1;
}

// How many requests a ring served since its head was `before`: the head's steps forward.
inline int Served(const PoolRing& ring, const GameObject* before) {
    for (std::size_t k = 0; k < ring.Count(); ++k)
        if (ring.At(ring.Count() - k) == before) return int(k);
    return -1;
}

class BirdLevel : public LevelTest {
protected:
    // Opens the level with a screen of w x h and waits until its first bird sits on the
    // slingshot, the opening zoom is over and the view rests.
    Ball& Ready(int level, int w = 1280, int h = 720) {
        OpenSized(level, w, h);
        RunTo(4.3);
        return Current();
    }
    void OpenSized(int level, int w, int h) {
        RuntimeOptions o;
        o.memoryPrefs = true;
        o.seed = 7;
        o.width = w;
        o.height = h;
        std::string err;
        rt = Runtime::Create(o, err);
        ASSERT_TRUE(rt) << err;
        RegisterScenes(*rt);
        LevelManager::nivel = level;
        rt->engine.LoadSceneNow(1);
        run = std::make_unique<HeadlessRunner>(rt->engine);
        gm = CanvasGameManager::gm;
        ASSERT_TRUE(gm);
    }

    // The bird on the slingshot once the queue has made it ready, with the view at rest.
    Ball& Current() {
        EXPECT_TRUE(Until([&] { return Seated(); }, 10)) << "no bird was seated";
        float x = 1e9f;
        Until(
            [&] {
                const float now = Cam()->gameObject().Position().x;
                const bool still = now == x;
                x = now;
                return still;
            },
            8);
        return *BallOf(gm->spawn - 1);
    }

    Camera* Cam() const { return Camera::Main(); }
    Camara* Ctrl() const { return Camara::camara; }
    ObjectPool& Pools() const { return *gm->objectPooling; }
    PoolRing& Ring(int key) const { return Pools().poolP.at(key); }
    AudioSystem& Audio() { return rt->audio; }
    PhysicsSystem& Physics() { return rt->physics; }
    const AudiosSo& Cat() const { return *gm->audiosUIyEfectos; }

    Vector2 Seat() const {
        const Vector3 s = gm->elasticoEstatico->Position();
        return {s.x, s.y};
    }
    Vector2 ScreenOf(Vector2 world) const {
        const Vector3 s = Cam()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    static Vector2 At(const Ball& b) {
        const Vector3 p = b.gameObject().Position();
        return {p.x, p.y};
    }

    // Press on the seated bird, hold at `screen` for `frames` frames, release.
    void Pull(Vector2 screen, int frames = 3) {
        run->PressAt(0, ScreenOf(Seat()));
        run->MoveAt(1, screen);
        run->ReleaseAt(frames + 1, screen);
        run->Step(frames + 2);
    }
    void PullBy(Vector2 offset, int frames = 3) { Pull(ScreenOf(Seat() + offset), frames); }

    // A full pull back and down to the left: the strongest launch, up and to the right.
    Ball& Launch(Vector2 offset = {-3, -1.5f}) {
        Ball& b = *BallOf(gm->spawn - 1);
        const int before = gm->spawn;
        PullBy(offset);
        EXPECT_EQ(gm->spawn, before - 1) << "not launched";
        return b;
    }

    // The sprite of pose `k` of bird `b`'s look.
    const std::string& Pose(const Ball& b, int k) const {
        const int look = gm->L().tipoDePersonajes[std::size_t(b.personaje)].tipoDePersonaje;
        return Cat().personajes[std::size_t(look)].sprites[std::size_t(k)];
    }

    // Plays of effect clip `n` (the catalogue's audiosEfectos) since the log was cleared.
    int Effects(int n) {
        int count = 0;
        for (const PlayedClip& p : Audio().Played())
            if (p.source == "audioSource" && p.clip == Cat().audiosEfectos[std::size_t(n)]) ++count;
        return count;
    }
    std::vector<std::string> EffectsPlayed() {
        std::vector<std::string> v;
        for (const PlayedClip& p : Audio().Played())
            if (p.source == "audioSource") v.push_back(p.clip);
        return v;
    }

    // Whether a burst object shows look `look` (as the pools tint it).
    bool Tinted(const GameObject& burst, int look) const {
        auto* e = burst.GetComponent<ParticleEmitter>();
        content::ParticleStart s;
        Cat().personajes[std::size_t(look)].TipoDeParticula(s);
        return e && e->FirstPicture() == s.sheetFirst && e->startColorA == s.colorMin &&
               e->startColorB == s.colorMax;
    }
    // The bursts handed out since the burst ring's head was `head`, oldest first.
    std::vector<GameObject*> BurstsSince(const GameObject* head) const {
        const PoolRing& r = Ring(kPoolRafagas);
        std::vector<GameObject*> v;
        const int n = Served(r, head);
        for (int k = n; k > 0; --k) v.push_back(r.At(r.Count() - std::size_t(k)));
        return v;
    }

    // Puts a flying bird at `p` at rest, as if it had just arrived there.
    void Place(Ball& b, Vector2 p, Vector2 v = {}) {
        b.gameObject().SetPosition({p.x, p.y, 0});
        b.rb->velocity = v;
    }

    // Taps the bird's own ability button like a finger.
    void TapAbility(Ball& b) { Tap(b.botonHabilidad); }
};

}  // namespace tira::testutil
