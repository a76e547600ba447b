// Keyed ring pools of effects, and the population of a level's blocks, enemies, tanks and
// decor from its layout.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class ParticleEmitter;

// The authored template objects, by the names the content gives them.
using TemplateTable = std::map<std::string, GameObject*, std::less<>>;

// A first-in first-out queue over a fixed set of objects that only ever turns: taking the
// head puts it straight back at the tail. A ring instead of a deque, so turning it never
// touches the heap.
class PoolRing {
public:
    void Enqueue(GameObject* g) { items_.push_back(g); }
    // The head, which goes back at the tail at once.
    GameObject* Next() {
        GameObject* g = items_[head_];
        head_ = (head_ + 1) % items_.size();
        return g;
    }
    std::size_t Count() const { return items_.size(); }
    // Position i from the head (0 is the next one handed out).
    GameObject* At(std::size_t i) const { return items_[(head_ + i) % items_.size()]; }

private:
    std::vector<GameObject*> items_;
    std::size_t head_ = 0;
};

// Tints an emitter with a look (sizes, first picture, colours); it keeps them until the next.
void TintEmitter(const Personajes& look, ParticleEmitter& emitter);

class ObjectPool : public Behaviour<ObjectPool> {
public:
    std::vector<GameObject*> listBloques;
    GameObject* posicionRespawn = nullptr;
    std::vector<GameObject*> listEnemigos;
    GameObject* respawnEnemigos = nullptr;
    std::vector<GameObject*> listaTanques;
    std::vector<GameObject*> listaObjectos;
    const ContenedorTipoBloques* niveles = nullptr;
    const int* nivel = nullptr;          // the level in play (LevelManager::nivel)
    const AudiosSo* catalogo = nullptr;  // the looks of the effects
    std::map<int, PoolRing> poolP;
    // The scene's templates, every one the content names; set before the component's object
    // is activated, since the pools are filled when it is created. The level manager looks
    // its terrain up here too.
    TemplateTable plantillas;

    // The template of a name, or null (and an error in the log).
    GameObject* Template(std::string_view name) const;

    // Effects.
    void SpawnParticulas(Vector3 posicion, Quaternion rotacion, int tipoDeHabilidad);
    void SpawnHabilidad2(Vector3 posicion, Quaternion rotacion, Vector2 addForce);
    void SpawnHabilidad3(Vector3 posicion, Quaternion rotacion, int y);
    void SpawnHabilidad4(Vector3 posicion, float rotacion, Vector2 xy);
    void SpwanTrayectoria(Vector3 posicion, bool activar);
    void DesactivarObjectosHabilidades();

    // Population.
    void IniciarPooling();
    void ResetearTodos();
    void SiguienteNivelTodos();

protected:
    void OnCreate() override;

private:
    const NivelesSo& L() const;
    PoolRing* Pool(int key);
    void PoolParticulas();
    void DesactivarGameObjectHabilidades(GameObject* g, Vector3 posicion, Quaternion rotacion,
                                         int tipo);
    TimedSequence LlamarInicio();
    TimedSequence Reiniciar();
    TimedSequence NivelTodos();
    // Clones template `plantilla` of the container until `list` holds `n` objects, each
    // first put at `spawn`'s point and then under `padre`; false when it cannot.
    bool Llenar(std::vector<GameObject*>& list, std::size_t n, std::size_t plantilla,
                GameObject* padre, Vector3 (*spawn)(Random&));
    void PoolingBloques();
    void ForBloques();
    void DesactivarPoolingBloques();
    void DesactivarGameObjectB();
    void PoolingEnemigos();
    void ForEnemigos();
    void DesactivarEnemigos();
    void DesactivarGameObjectE();
    void PoolingTanques();
    void ForTanques();
    void DesactivarTanques();
    void DesactivarGameObjectT();
    void PoolingObjectos();
    void ForObjectos();
    void DesactivarObjectos();
    void DesactivarGameObjectO();
    void DesactivarTodos();
};

}  // namespace tira
