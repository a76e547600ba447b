/*
 * Hands out pooled effects and fills a level with blocks, enemies, tanks and decor cloned from
 * templates. The rings in poolP are filled when the component is created; a spawn then turns its
 * ring and reuses the object that comes up, even if it is still active. The population works by
 * index: record i of the layout drives object i of the matching list. A restart or level change
 * starts the exits, waits, then places again, while delayed calls turn off objects beyond the
 * layout. L() reads the level number at each call, so it must be the new one when those waits end.
 */
#include "pools/object_pool.h"

#include "bird/explosion_habilidad2.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"
#include "world/bloques.h"
#include "world/enemy.h"
#include "world/tanque_explosivo.h"

namespace tira {

namespace {
// Pool keys and the looks of what they take back.
constexpr int kParticulas = 0;
constexpr int kHabilidad2 = 1;
constexpr int kHabilidad3 = 2;
constexpr int kHabilidad4 = 3;
constexpr int kTrayectoria = 4;
// Pool 1 gives look 6 and pool 4 gives look 9, so the catalogue's personajes has to reach at least
// index 9.
constexpr int kLookDevuelto = 5;  // a piece of pool k goes back in a burst of look k + 5

constexpr float kThrow = 30;
constexpr float kVidaHabilidad3 = 6;
constexpr float kVidaHabilidad4 = 5;

constexpr float kPrimeraEspera = 1.5f;
constexpr float kEspera = 0.5f;
constexpr float kGlide = 1;
// Delays before the surplus of each list is turned off. They may fall before, with or after the
// new placement at kEspera: placing touches indexes below the layout's count, the surplus starts
// at that count.
constexpr float kSobranB = 0.5f;
constexpr float kSobranE = 1;
constexpr float kSobranT = 0.5f;
constexpr float kSobranO = 0.5f;

// Templates of the container, by index.
constexpr std::size_t kBloque = 0, kEnemigo = 1, kTanque = 2, kObjecto = 3;

// Where newcomers enter: blocks from the right, enemies from above, tanks and decor from below.
// Whole numbers, both ends included.
Vector3 SpawnBloque(Random& r) {
    return {45, float(r.Range(-7, 17)), 0};
}
Vector3 SpawnEnemigo(Random& r) {
    return {float(r.Range(-3, 45)), 17, 0};
}
Vector3 SpawnAbajo(Random& r) {
    return {float(r.Range(-3, 45)), -18, 0};
}

// Objects from index n on are not used by the current layout.
void Sobrantes(const std::vector<GameObject*>& list, std::size_t n) {
    // With 12 objects and a layout of 8, indexes 8 to 11 go off; a list no longer than n is left
    // as it is.
    for (std::size_t i = n; i < list.size(); ++i) list[i]->SetActive(false);
}
}  // namespace

void TintEmitter(const Personajes& look, ParticleEmitter& emitter) {
    // Kept, so the picture's name is copied into room it already has.
    thread_local content::ParticleStart s;
    // s still holds the previous look here, so a field that TipoDeParticula left unset would carry
    // over into this emitter.
    look.TipoDeParticula(s);
    emitter.SetStartSizes(s.sizeMin, s.sizeMax);
    emitter.SetFirstPicture(s.sheetFirst);
    emitter.SetStartColors(s.colorMin, s.colorMax);
}

// The table's transparent comparison lets find take the string_view without building a string. A
// name stored with a null object counts as missing too.
GameObject* ObjectPool::Template(std::string_view name) const {
    auto it = plantillas.find(name);
    if (it != plantillas.end() && it->second) return it->second;
    log::Error("no template named \"%.*s\"", int(name.size()), name.data());
    return nullptr;
}

// Goes through the nivel pointer on each call instead of keeping a layout, so a delayed call works
// on the level in play when it fires. With the empty fallback the placement loops do nothing and
// the surplus calls turn whole lists off.
const NivelesSo& ObjectPool::L() const {
    if (const NivelesSo* l = niveles && nivel ? niveles->Nivel(*nivel) : nullptr) return *l;
    // Only a broken scene gets here; an empty level keeps the game running.
    static const NivelesSo vacio;
    log::Error("level %d has no layout", nivel ? *nivel : 0);
    return vacio;
}

// ---- effects ----

void ObjectPool::OnCreate() {
    PoolParticulas();
}

void ObjectPool::PoolParticulas() {
    // Without the table poolP stays empty, Pool returns null and the spawns return early.
    if (!niveles) return;
    for (const auto& row : niveles->ObjectDictonary) {
        // The first row of a tag wins; this row is skipped before anything is cloned for it.
        if (poolP.count(row.tag)) {
            log::Error("pool %d is listed twice; the second row is left out", row.tag);
            continue;
        }
        GameObject* prefap = Template(row.prefap);
        PoolRing ring;
        // A missing template ends the loop at once, so it comes out as an empty ring, just like a
        // size of zero.
        for (int i = 0; prefap && i < row.size; ++i) {
            GameObject* g = engine().Clone(*prefap);
            g->SetActive(false);
            ring.Enqueue(g);
        }
        // An empty ring must not get into poolP: PoolRing::Next indexes its items and takes a
        // remainder by their count without checking. The spawns rely on this and test only for a
        // null pool.
        if (ring.Count() == 0) {
            log::Error("pool %d has nothing in it; its requests are dropped", row.tag);
            continue;
        }
        poolP.emplace(row.tag, std::move(ring));
    }
}

PoolRing* ObjectPool::Pool(int key) {
    auto it = poolP.find(key);
    return it == poolP.end() ? nullptr : &it->second;
}

// Bursts of all looks share pool 0; tipoDeHabilidad picks the tint, not the pool, and must be a
// valid index into personajes. In a ring of 3, the fourth burst takes the first one's object and
// tints it anew. Without a catalogue the object keeps the look it had.
void ObjectPool::SpawnParticulas(Vector3 posicion, Quaternion rotacion, int tipoDeHabilidad) {
    PoolRing* pool = Pool(kParticulas);
    if (!pool) return;
    GameObject* g = pool->Next();
    g->SetActive(true);
    g->SetPosition(posicion);
    g->SetRotation(rotacion);
    if (auto* e = g->GetComponent<ParticleEmitter>(); e && catalogo)
        TintEmitter(catalogo->personajes[std::size_t(tipoDeHabilidad)], *e);
}

void ObjectPool::SpawnHabilidad2(Vector3 posicion, Quaternion rotacion, Vector2 addForce) {
    PoolRing* pool = Pool(kHabilidad2);
    if (!pool) return;
    GameObject* g = pool->Next();
    // The piece may come straight from an earlier use, so its values are reset before it is turned
    // on and pushed.
    if (auto* pieza = g->GetComponent<ExplosionHabilidad2>()) pieza->ResetearValores();
    g->SetActive(true);
    g->SetPosition(posicion);
    g->SetRotation(rotacion);
    if (auto* rb = g->GetComponent<RigidBody>()) rb->AddImpulse(addForce);
}

void ObjectPool::SpawnHabilidad3(Vector3 posicion, Quaternion rotacion, int y) {
    PoolRing* pool = Pool(kHabilidad3);
    if (!pool) return;
    GameObject* g = pool->Next();
    g->SetActive(true);
    g->SetPosition(posicion);
    g->SetRotation(rotacion);
    // The horizontal push is fixed at kThrow, while y is used as given, not multiplied by it.
    if (auto* rb = g->GetComponent<RigidBody>()) rb->AddImpulse({kThrow, float(y)});
    // Bound to the object, not to this throw: a later throw of the same piece keeps it.
    TweenSystem::Of(engine()).DelayedCall(
        kVidaHabilidad3,
        [this, g, rotacion] {
            // The position is read when the call fires, so the burst appears where the piece has
            // got to; the rotation is still the one it was thrown with.
            DesactivarGameObjectHabilidades(g, g->Position(), rotacion,
                                            kHabilidad3 + kLookDevuelto);
        },
        &gameObject());
}

void ObjectPool::SpawnHabilidad4(Vector3 posicion, float rotacion, Vector2 xy) {
    PoolRing* pool = Pool(kHabilidad4);
    if (!pool) return;
    GameObject* g = pool->Next();
    g->SetActive(true);
    g->SetPosition(posicion);
    g->SetRotation(rotacion);
    // Here both axes are scaled: an xy of {0.6, 0.8} becomes an impulse of {18, 24}.
    if (auto* rb = g->GetComponent<RigidBody>()) rb->AddImpulse(xy * kThrow);
    TweenSystem::Of(engine()).DelayedCall(
        kVidaHabilidad4,
        [this, g] {
            DesactivarGameObjectHabilidades(g, g->Position(), Quaternion::Identity(),
                                            kHabilidad4 + kLookDevuelto);
        },
        &gameObject());
}

// Each call turns the ring by one, also when activar is false. Hiding a whole trail therefore
// takes as many false calls as the pool has pieces.
void ObjectPool::SpwanTrayectoria(Vector3 posicion, bool activar) {
    PoolRing* pool = Pool(kTrayectoria);
    if (!pool) return;
    GameObject* g = pool->Next();
    g->SetActive(activar);
    g->SetPosition(posicion);
}

void ObjectPool::DesactivarObjectosHabilidades() {
    // Starts after pool 0, because the bursts sent from inside this loop are drawn from that pool.
    for (int key = kHabilidad2; key <= kTrayectoria; ++key) {
        PoolRing* pool = Pool(key);
        if (!pool) continue;
        // Exactly n turns visit each piece once and bring the head back to where it was: a ring of
        // 4 with its head at 2 visits 2, 3, 0, 1 and ends at 2.
        for (std::size_t i = 0, n = pool->Count(); i < n; ++i) {
            GameObject* g = pool->Next();
            if (g->ActiveSelf())
                DesactivarGameObjectHabilidades(g, g->Position(), Quaternion::Identity(),
                                                key + kLookDevuelto);
        }
    }
}

// tipo is a look index, already shifted by kLookDevuelto, not a pool key. The piece is turned off
// even when there is no burst pool.
void ObjectPool::DesactivarGameObjectHabilidades(GameObject* g, Vector3 posicion,
                                                 Quaternion rotacion, int tipo) {
    SpawnParticulas(posicion, rotacion, tipo);
    g->SetActive(false);
}

// ---- population ----

void ObjectPool::IniciarPooling() {
    StartSequence(LlamarInicio());
}

void ObjectPool::ResetearTodos() {
    // Before the first fill the lists are empty, so this starts no exits and schedules no delayed
    // calls.
    DesactivarTodos();
    StartSequence(Reiniciar());
}

void ObjectPool::SiguienteNivelTodos() {
    DesactivarTodos();
    StartSequence(NivelTodos());
}

TimedSequence ObjectPool::LlamarInicio() {
    co_await Wait(kPrimeraEspera);
    PoolingBloques();
    PoolingEnemigos();
    PoolingTanques();
    PoolingObjectos();
}

TimedSequence ObjectPool::Reiniciar() {
    co_await Wait(kEspera);
    // In the restart's order. Each fill goes straight to its placement when the list is
    // long enough; it fills first only for a restart that came before the first fill.
    PoolingBloques();
    PoolingTanques();
    PoolingObjectos();
    PoolingEnemigos();
}

// Blocks come first here as in the first fill, and a list grows if the new level needs more
// objects than any before it. The layout is looked up after the wait, not when the sequence
// starts.
TimedSequence ObjectPool::NivelTodos() {
    co_await Wait(kEspera);
    PoolingBloques();
    PoolingEnemigos();
    PoolingTanques();
    PoolingObjectos();
}

void ObjectPool::DesactivarTodos() {
    DesactivarPoolingBloques();
    DesactivarEnemigos();
    DesactivarTanques();
    DesactivarObjectos();
}

bool ObjectPool::Llenar(std::vector<GameObject*>& list, std::size_t n, std::size_t plantilla,
                        GameObject* padre, Vector3 (*spawn)(Random&)) {
    // Clones are kept from level to level. A list of 5 asked for 8 gets 3 more; a later level with
    // 6 records returns here and the list stays at 8.
    if (list.size() >= n) return true;
    GameObject* prefap = niveles && plantilla < niveles->prefapsObjectos.size()
                             ? Template(niveles->prefapsObjectos[plantilla])
                             : nullptr;
    // The callers go on to place objects regardless of this result. Their loops also stop at the
    // end of the list, so a missing template means fewer objects, not an index past the end.
    if (!prefap) return false;
    while (list.size() < n) {
        GameObject* g = engine().Clone(*prefap);
        list.push_back(g);
        g->SetPosition(spawn(engine().random));
        if (padre) g->SetParent(padre, true);
        // New clones wait switched off until the placement turns on those that have a record.
        g->SetActive(false);
    }
    return true;
}

// Blocks.

void ObjectPool::PoolingBloques() {
    Llenar(listBloques, L().posicioneses.size(), kBloque, posicionRespawn, SpawnBloque);
    ForBloques();
}

void ObjectPool::ForBloques() {
    const auto& recs = L().posicioneses;
    for (std::size_t i = 0; i < recs.size() && i < listBloques.size(); ++i) {
        const auto& r = recs[i];
        GameObject* g = listBloques[i];
        g->SetActive(true);
        Bloques* b = g->GetComponent<Bloques>();
        // The block learns its place, which is the same number in the list and in the layout.
        b->indice = int(i);
        b->AnimacionEntrada(r.posicionesObjectos, r.rotacionesObjectosZ, r.sizeObjectos,
                            r.isKinematic, r.tipoDeBloque, r.congelarRotacionZ);
    }
}

void ObjectPool::DesactivarPoolingBloques() {
    // Runs over the whole list, including surplus blocks that an earlier level change already
    // turned off. Each object must carry a Bloques, as the pointer is used unchecked.
    for (GameObject* g : listBloques) g->GetComponent<Bloques>()->AnimacionSalida();
    if (!listBloques.empty())
        TweenSystem::Of(engine()).DelayedCall(
            kSobranB, [this] { DesactivarGameObjectB(); }, &gameObject());
}

void ObjectPool::DesactivarGameObjectB() {
    Sobrantes(listBloques, L().posicioneses.size());
}

// Enemies.

void ObjectPool::PoolingEnemigos() {
    // No parent is given, so a new enemy stays out of the counted container until ForEnemigos
    // places it.
    Llenar(listEnemigos, L().posicionesEnemigos.size(), kEnemigo, nullptr, SpawnEnemigo);
    ForEnemigos();
}

void ObjectPool::ForEnemigos() {
    const auto& recs = L().posicionesEnemigos;
    for (std::size_t i = 0; i < recs.size() && i < listEnemigos.size(); ++i) {
        const auto& r = recs[i];
        GameObject* g = listEnemigos[i];
        // Needed at each placement, not just the first: DesactivarGameObjectE takes surplus
        // enemies out of the container, and a larger level later uses them again.
        g->SetParent(respawnEnemigos, true);
        g->SetActive(true);
        Enemy* e = g->GetComponent<Enemy>();
        e->indice = int(i);
        e->AnimacionEntrada(r.posicionesEnemigos, r.isKinematic, r.tipoDeEnemigo);
    }
}

void ObjectPool::DesactivarEnemigos() {
    for (GameObject* g : listEnemigos) g->GetComponent<Enemy>()->AnimacionSalida();
    if (!listEnemigos.empty())
        TweenSystem::Of(engine()).DelayedCall(
            kSobranE, [this] { DesactivarGameObjectE(); }, &gameObject());
}

void ObjectPool::DesactivarGameObjectE() {
    // Out of the enemies' container too: it counts the live enemies, and a surplus enemy
    // left in it would keep the smaller level from ever being won.
    const std::size_t n = L().posicionesEnemigos.size();
    // An enemy that already sits under some other parent, or none, is not moved.
    for (std::size_t i = n; i < listEnemigos.size(); ++i)
        if (listEnemigos[i]->Parent() == respawnEnemigos) listEnemigos[i]->SetParent(nullptr, true);
    Sobrantes(listEnemigos, n);
}

// Tanks.

void ObjectPool::PoolingTanques() {
    Llenar(listaTanques, L().posicionesTanques.size(), kTanque, posicionRespawn, SpawnAbajo);
    ForTanques();
}

void ObjectPool::ForTanques() {
    const auto& recs = L().posicionesTanques;
    TweenSystem& tw = TweenSystem::Of(engine());
    for (std::size_t i = 0; i < recs.size() && i < listaTanques.size(); ++i) {
        const auto& r = recs[i];
        GameObject* g = listaTanques[i];
        // Comes before SetActive(true), so the tank ends up active whatever this call does to it.
        g->GetComponent<TanqueExplosivo>()->DesactivarGameObject();
        // DesactivarTanques switched the collider off, and a reused tank needs it back.
        g->GetComponent<BoxCollider>()->enabled = true;
        g->SetActive(true);
        // Tanks are moved by the pool itself. A new clone glides up from y = -18, a reused one
        // from wherever it last was.
        tw.Move(g, r.posicionesTanques, kGlide);
        tw.LocalRotate(g, r.rotacionTanques, kGlide, RotateMode::Shortest);
    }
}

void ObjectPool::DesactivarTanques() {
    // Only the collider goes at once. Tanks the next layout still uses stay visible and glide to
    // their new places.
    for (GameObject* g : listaTanques) g->GetComponent<BoxCollider>()->enabled = false;
    if (!listaTanques.empty())
        TweenSystem::Of(engine()).DelayedCall(
            kSobranT, [this] { DesactivarGameObjectT(); }, &gameObject());
}

void ObjectPool::DesactivarGameObjectT() {
    Sobrantes(listaTanques, L().posicionesTanques.size());
}

// Decor.

void ObjectPool::PoolingObjectos() {
    Llenar(listaObjectos, L().posicionesObjectos.size(), kObjecto, posicionRespawn, SpawnAbajo);
    ForObjectos();
}

void ObjectPool::ForObjectos() {
    const auto& recs = L().posicionesObjectos;
    TweenSystem& tw = TweenSystem::Of(engine());
    for (std::size_t i = 0; i < recs.size() && i < listaObjectos.size(); ++i) {
        const auto& r = recs[i];
        // niveles needs no test here: when it is null, L() gives the empty level and the loop body
        // does not run. tipoDeSprite must be a valid index, since it is not checked.
        const auto& look = niveles->contenedorTipoObjectos[std::size_t(r.tipoDeSprite)];
        GameObject* g = listaObjectos[i];
        g->SetActive(true);
        tw.Move(g, r.posicionesObjectos, kGlide);
        tw.LocalRotate(g, r.rotacionObjectosZ, kGlide, RotateMode::Shortest);
        g->SetLocalScale(r.sizeObjectos);
        auto* sprite = g->GetComponent<SpriteDisplay>();
        sprite->SetSprite(look.sprite);
        sprite->size = look.boxColiderSize;  // the look's footprint sizes its picture too
        auto* box = g->GetComponent<BoxCollider>();
        // Both colliders are set on or off each time, because the object may have had another look
        // before and DesactivarObjectos switches both off.
        box->enabled = look.boxColider;
        box->size = look.boxColiderSize;
        g->GetComponent<EdgeCollider>()->enabled = look.edgeColider;
    }
}

void ObjectPool::DesactivarObjectos() {
    for (GameObject* g : listaObjectos) {
        g->GetComponent<BoxCollider>()->enabled = false;
        g->GetComponent<EdgeCollider>()->enabled = false;
    }
    if (!listaObjectos.empty())
        TweenSystem::Of(engine()).DelayedCall(
            kSobranO, [this] { DesactivarGameObjectO(); }, &gameObject());
}

void ObjectPool::DesactivarGameObjectO() {
    Sobrantes(listaObjectos, L().posicionesObjectos.size());
}

}  // namespace tira
