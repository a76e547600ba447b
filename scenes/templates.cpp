#include "templates.h"

#include "bird/explosion_habilidad2.h"
#include "platform/physics/physics.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"
#include "world/bloques.h"
#include "world/enemy.h"
#include "world/tanque_explosivo.h"

namespace tira {

namespace {

// Draw order in the world: terrain and decor behind the structure, effects in front.
constexpr int kOrderTerrain = -9;
constexpr int kOrderDecor = 2;
constexpr int kOrderBlock = 5;
constexpr int kOrderEnemy = 6;
constexpr int kOrderDebris = 8;
constexpr int kOrderPiece = 9;
constexpr int kOrderDot = 15;
constexpr int kOrderBurst = 20;

// The points label that floats up from a broken block or a dead enemy: a small world canvas,
// hidden and at scale 0 until it pulses.
GameObject* PointsLabel(Engine& engine, GameObject* parent, const char* text, Color color) {
    GameObject* o = engine.CreateTemplate("Puntos", parent);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->mode = Canvas::Mode::World;
    canvas->worldUnitsPerUnit = 0.01f;
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {240, 80};
    auto* label = o->AddComponent<Label>();
    label->SetText(text);
    label->fontSize = 60;
    label->color = color;
    // A dark ring keeps it readable over sand, snow and sky alike.
    label->outlineWidth = 5;
    label->outlineColor = {0.17f, 0.11f, 0.08f, 1};
    o->SetLocalScale({0, 0, 0});
    o->SetActive(false);
    return o;
}

GameObject* Block(Engine& engine, const content::Content& content) {
    GameObject* o = engine.CreateTemplate("Bloque");
    auto* sprite = o->AddComponent<SpriteDisplay>();
    sprite->sortingOrder = kOrderBlock;
    o->AddComponent<RigidBody>();
    // The triangle of the wedge pictures, in the unit square.
    o->AddComponent<PolygonCollider>()->points = {{-0.47f, -0.47f}, {0.47f, -0.47f}, {0, 0.46f}};
    o->AddComponent<CircleCollider>()->radius = 0.5f;
    o->AddComponent<BoxCollider>();

    GameObject* debris = engine.CreateTemplate("Particulas", o);
    auto* e = debris->AddComponent<ParticleEmitter>();
    // Pieces of the block's own material, big enough to read as wood, stone or ice.
    e->bursts = {{0, 20}};
    e->duration = 0.8f;
    e->lifetime = {0.6f, 1.2f};
    e->speed = {2, 6.5f};
    e->startSize = {0.18f, 0.42f};
    e->startRotation = {0, 360};
    e->angularVelocity = {-360, 360};
    e->radius = 0.3f;
    e->gravityModifier = 1;
    e->endAlpha = 0.2f;
    e->sortingOrder = kOrderDebris;
    e->deactivateWhenDone = true;
    debris->SetActive(false);

    auto* b = o->AddComponent<Bloques>();
    b->particula = e;
    b->textoFlotantes = PointsLabel(engine, o, "+100", {1, 1, 1, 1});
    b->spritesDeParticulas = &content.Fondos(content::kFondosParticulasBloques);
    return o;
}

GameObject* EnemyTemplate(Engine& engine, const content::Content& content) {
    GameObject* o = engine.CreateTemplate("Enemigo");
    o->AddComponent<SpriteDisplay>()->sortingOrder = kOrderEnemy;
    o->AddComponent<RigidBody>();
    o->AddComponent<CircleCollider>()->radius = 0.5f;
    o->AddComponent<BoxCollider>();
    auto* en = o->AddComponent<Enemy>();
    en->animExplosion = &content.Fondos(content::kFondosEnemigo);
    en->textoFlotantes = PointsLabel(engine, o, "+5000", {1, 0.86f, 0.25f, 1});
    return o;
}

GameObject* Tank(Engine& engine, const content::Content& content) {
    const FondosSo& frames = content.Fondos(content::kFondosTanque);
    GameObject* o = engine.CreateTemplate("Tanque");
    auto* sprite = o->AddComponent<SpriteDisplay>(frames.spriteDefault, Vector2{1, 1.2f});
    sprite->sortingOrder = kOrderBlock;
    // Kinematic: it stays where it is placed, and only moving things knock it (the ground
    // does not set it off as it settles).
    o->AddComponent<RigidBody>()->bodyType = BodyType::Kinematic;
    o->AddComponent<BoxCollider>()->size = {0.9f, 1.1f};
    o->SetLocalScale({1.2f, 1.2f, 1});

    // The blast area rides a dynamic body of its own without gravity, so its trigger also
    // reaches kinematic blocks and enemies.
    GameObject* area = engine.CreateTemplate("Explosion", o);
    area->tag = "ExplosionTanque";
    auto* body = area->AddComponent<RigidBody>();
    body->gravityScale = 0;
    auto* circle = area->AddComponent<CircleCollider>();
    circle->isTrigger = true;
    circle->radius = 0.2f;
    area->SetActive(false);

    auto* t = o->AddComponent<TanqueExplosivo>();
    t->collider2d = circle;
    t->spritesAnim = &frames;
    return o;
}

GameObject* Decor(Engine& engine) {
    GameObject* o = engine.CreateTemplate("Objecto");
    o->AddComponent<SpriteDisplay>()->sortingOrder = kOrderDecor;
    o->AddComponent<BoxCollider>();
    // The fence's outline (the one decor look with an edge), in its 2.2 x 1.14 picture.
    o->AddComponent<EdgeCollider>()->points = {
        {-1.0f, -0.57f}, {-1.0f, 0.37f}, {1.0f, 0.37f}, {1.0f, -0.57f}};
    return o;
}

GameObject* Burst(Engine& engine) {
    GameObject* o = engine.CreateTemplate("Rafaga");
    auto* e = o->AddComponent<ParticleEmitter>();
    // A hair after the start: the pool moves and tints the burst right after activating it,
    // and the particles must leave from there in that look.
    e->bursts = {{0.001f, 18}};
    e->duration = 0.3f;
    e->lifetime = {0.35f, 0.8f};
    e->speed = {1.5f, 4.5f};
    e->startRotation = {0, 360};
    e->angularVelocity = {-180, 180};
    e->radius = 0.2f;
    e->gravityModifier = 0.3f;
    e->drag = 1.5f;
    e->endSize = 0.6f;
    e->endAlpha = 0;
    e->sortingOrder = kOrderBurst;
    e->deactivateWhenDone = true;
    return o;
}

GameObject* Ability2Piece(Engine& engine, const content::Content& content) {
    const FondosSo& frames = content.Fondos(content::kFondosHabilidad2);
    GameObject* o = engine.CreateTemplate("Habilidad2");
    // A blast once it bursts: what its growing area reaches breaks.
    o->tag = "ExplosionTanque";
    // Drawn as large as its round body (radius 1, at the piece's scale).
    o->AddComponent<SpriteDisplay>(frames.spriteDefault, Vector2{2, 2})->sortingOrder = kOrderPiece;
    o->AddComponent<RigidBody>();
    o->AddComponent<CircleCollider>()->radius = 1;
    o->AddComponent<ExplosionHabilidad2>()->explosion = &frames;
    o->SetLocalScale({0.8f, 0.8f, 1});
    return o;
}

GameObject* Ability3Piece(Engine& engine) {
    GameObject* o = engine.CreateTemplate("Habilidad3");
    o->AddComponent<SpriteDisplay>("abilities/mini.svg", Vector2{0.52f, 0.48f})->sortingOrder =
        kOrderPiece;
    o->AddComponent<RigidBody>();
    o->AddComponent<CircleCollider>()->radius = 0.25f;
    return o;
}

GameObject* Ability4Piece(Engine& engine) {
    GameObject* o = engine.CreateTemplate("Habilidad4");
    o->AddComponent<SpriteDisplay>("abilities/dardo.svg", Vector2{0.72f, 0.24f})->sortingOrder =
        kOrderPiece;
    o->AddComponent<RigidBody>()->mass = 0.5f;
    o->AddComponent<BoxCollider>()->size = {0.72f, 0.24f};
    return o;
}

GameObject* TrajectoryDot(Engine& engine) {
    GameObject* o = engine.CreateTemplate("Trayectoria");
    o->AddComponent<SpriteDisplay>("effects/punto.svg", Vector2{0.3f, 0.3f})->sortingOrder =
        kOrderDot;
    return o;
}

// A terrain at its rest place (the level rises it to y 0): the outline is solid along its
// whole edge, filled in the earth colour and covered by its picture.
GameObject* TerrainTemplate(Engine& engine, const char* name, std::vector<Vector2> outline,
                            const char* picture) {
    GameObject* o = engine.CreateTemplate(name);
    auto* t = o->AddComponent<Terrain>();
    t->outline = std::move(outline);
    t->color = {0.54f, 0.35f, 0.2f, 1};
    o->AddComponent<EdgeCollider>()->points = t->EdgeLoop();

    Vector2 lo = t->outline[0], hi = t->outline[0];
    for (Vector2 p : t->outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    GameObject* art = engine.CreateTemplate("Dibujo", o);
    art->SetLocalPosition({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0});
    art->AddComponent<SpriteDisplay>(picture, hi - lo)->sortingOrder = kOrderTerrain;
    return o;
}

}  // namespace

const std::vector<std::string>& LevelTemplateNames() {
    static const std::vector<std::string> names = {
        "block",          "enemy",          "tank",           "decor",
        "burst",          "ability2_piece", "ability3_piece", "ability4_piece",
        "trajectory_dot", "terrain_meseta", "terrain_rampa"};
    return names;
}

TemplateTable BuildLevelTemplates(Engine& engine, const content::Content& content) {
    TemplateTable t;
    t["block"] = Block(engine, content);
    t["enemy"] = EnemyTemplate(engine, content);
    t["tank"] = Tank(engine, content);
    t["decor"] = Decor(engine);
    t["burst"] = Burst(engine);
    t["ability2_piece"] = Ability2Piece(engine, content);
    t["ability3_piece"] = Ability3Piece(engine);
    t["ability4_piece"] = Ability4Piece(engine);
    t["trajectory_dot"] = TrajectoryDot(engine);
    t["terrain_meseta"] = TerrainTemplate(engine, "Meseta", {{4, -7}, {9, -3}, {25, -3}, {30, -7}},
                                          "terrain/meseta.svg");
    t["terrain_rampa"] = TerrainTemplate(engine, "Rampa", {{6, -7}, {16, -4}, {22, -4}, {22, -7}},
                                         "terrain/rampa.svg");
    return t;
}

}  // namespace tira
