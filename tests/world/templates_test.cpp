// The level templates: every name the content uses is authored, and the parts the world's
// components rely on are there in every clone.
#include <gtest/gtest.h>

#include "content/load.h"
#include "platform/storage/paths.h"
#include "world/world_fixture.h"

using namespace tira;
using namespace tira::testutil;

namespace {

class TemplatesTest : public WorldFixture {};

TEST_F(TemplatesTest, EveryNameIsAuthoredAndChecked) {
    Build({});
    TemplateTable t = BuildLevelTemplates(rt->engine, rt->Content());
    for (const std::string& name : LevelTemplateNames()) {
        ASSERT_EQ(t.count(name), 1u) << name;
        EXPECT_TRUE(t[name] && t[name]->IsTemplate()) << name;
    }
    EXPECT_EQ(t.size(), LevelTemplateNames().size());
    // The shipped content names only these (the runtime and check-content pass the list).
    EXPECT_TRUE(content::LoadContent(paths::AssetsDir(), &LevelTemplateNames()));
}

TEST_F(TemplatesTest, TankBlastAreaReachesKinematicBodiesAndRestsHidden) {
    Build({});
    GameObject* tank = rt->engine.Clone(*pool->Template("tank"));
    auto* t = tank->GetComponent<TanqueExplosivo>();
    ASSERT_TRUE(t && t->collider2d && t->spritesAnim);
    GameObject& area = t->collider2d->gameObject();
    EXPECT_EQ(area.Parent(), tank) << "the clone points at its own area";
    EXPECT_TRUE(area.CompareTag("ExplosionTanque"));
    EXPECT_TRUE(t->collider2d->isTrigger);
    EXPECT_FALSE(area.ActiveSelf());
    auto* body = area.GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->EffectiveType(), BodyType::Dynamic);
    EXPECT_EQ(body->gravityScale, 0);
    EXPECT_NE(tank->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(tank->GetComponent<SpriteDisplay>()->Sprite(), t->spritesAnim->spriteDefault);
}

TEST_F(TemplatesTest, TerrainIsSolidAlongItsOutline) {
    Build({});
    for (const char* name : {"terrain_meseta", "terrain_rampa"}) {
        GameObject* g = rt->engine.Clone(*pool->Template(name));
        auto* terrain = g->GetComponent<Terrain>();
        auto* edge = g->GetComponent<EdgeCollider>();
        ASSERT_TRUE(terrain && edge) << name;
        EXPECT_EQ(edge->points, terrain->EdgeLoop()) << name;
        EXPECT_EQ(g->Position(), Vector3(0, 0, 0)) << "rests at y 0, where the level raises it";
    }
    // A ball dropped on the plateau stops on its top.
    rt->engine.Clone(*pool->Template("terrain_meseta"));
    GameObject* ball = Shot({15, 0, 0}, {0, 0});
    ball->GetComponent<RigidBody>()->gravityScale = 1;
    run->RunFor(2);
    EXPECT_NEAR(ball->Position().y, -3 + 0.25f, 0.05f);
}

}  // namespace
