// Every shipped level placed and left alone on the real scene, one after the other as the
// next-level button plays them, and once more after a restart of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "level_fixture.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "pools/object_pool.h"
#include "scenes/level_scene.h"
#include "world/enemy.h"

namespace tira {
namespace {

using testutil::LevelTest;

constexpr float kGroundTop = -7;

// Nothing of the level under the ground or outside the play field's bounds, every block still
// where it was put and as it was turned (a piece placed inside another pops out and shoves
// its neighbours), and every enemy alive where it was put.
void ExpectStanding(const CanvasGameManager& gm, int level, const char* when) {
    SCOPED_TRACE(::testing::Message() << "level " << level << ", " << when);
    const NivelesSo& l = gm.L();
    const ObjectPool& pool = *gm.objectPooling;
    auto inField = [&](const GameObject* g, const char* what, std::size_t i) {
        const Vector3 p = g->Position();
        EXPECT_GT(p.y, kGroundTop - 0.3f) << what << " " << i << " fell through the ground";
        EXPECT_GT(p.x, level_scene::kLimites[0].centre.x) << what << " " << i;
        EXPECT_LT(p.x, level_scene::kLimites[1].centre.x) << what << " " << i;
    };
    for (std::size_t i = 0; i < l.posicioneses.size(); ++i) {
        const GameObject* b = pool.listBloques[i];
        inField(b, "block", i);
        EXPECT_TRUE(b->ActiveSelf()) << "block " << i << " broke";
        EXPECT_LT(Vector3::Distance(b->Position(), l.posicioneses[i].posicionesObjectos), 0.1f)
            << "block " << i << " shifted";
        const float turn = mathf::DeltaAngle(b->Rotation(), l.posicioneses[i].rotacionesObjectosZ);
        EXPECT_LT(std::abs(turn), 2.0f) << "block " << i << " tilted";
    }
    for (std::size_t i = 0; i < l.posicionesTanques.size(); ++i) {
        inField(pool.listaTanques[i], "tank", i);
        EXPECT_TRUE(pool.listaTanques[i]->ActiveSelf()) << "tank " << i << " went off";
    }
    for (std::size_t i = 0; i < l.posicionesEnemigos.size(); ++i) {
        const GameObject* e = pool.listEnemigos[i];
        inField(e, "enemy", i);
        EXPECT_TRUE(e->GetComponent<Enemy>()->Sprite()->Visible()) << "enemy " << i << " died";
        EXPECT_LT(Vector3::Distance(e->Position(), l.posicionesEnemigos[i].posicionesEnemigos), 1)
            << "enemy " << i << " was pushed away";
    }
    EXPECT_EQ(gm.enemigos->ChildCount(), int(l.posicionesEnemigos.size()));
    for (std::size_t i = l.posicioneses.size(); i < pool.listBloques.size(); ++i)
        EXPECT_FALSE(pool.listBloques[i]->ActiveSelf()) << "surplus block " << i;
    for (std::size_t i = l.posicionesEnemigos.size(); i < pool.listEnemigos.size(); ++i)
        EXPECT_FALSE(pool.listEnemigos[i]->ActiveSelf()) << "surplus enemy " << i;
}

// One case per map of 42 levels, so that the maps run side by side: each opens at its map's
// first level and goes on through the next-level button to the map's last shipped level.
class ShippedMap : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedMap, EveryLevelStandsOnItsOwnAfterANextLevelAndARestart) {
    const int first = 42 * GetParam() + 1;
    Open(first);
    const int levels = int(rt->Content().contenedor.niveles.size());
    if (first > levels) GTEST_SKIP() << "no level of this map ships";
    const int last = std::min(levels, first + 41);
    for (int level = first; level <= last; ++level) {
        if (level > first) gm->SiguienteNivel();
        RunFor(30);  // placed, let go, settled and left alone as long as an attempt lasts
        ExpectStanding(*gm, level, "placed");
        gm->Reiniciar();
        RunFor(30);
        ExpectStanding(*gm, level, "restarted");
        EXPECT_FALSE(rec.Has("enemy_died"));
        EXPECT_FALSE(rec.Has("won") || rec.Has("lost"));
    }
    EXPECT_EQ(LevelManager::nivel, last);
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMap, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Map" + std::to_string(i.param + 1);
                         });

}  // namespace
}  // namespace tira
