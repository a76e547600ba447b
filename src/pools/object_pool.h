// Keyed ring pools of effects, and the population of a level's blocks, enemies, tanks and
// decor from its layout.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "content/records.h"
#include "platform/engine.h"

namespace tira {

class ObjectPool : public Behaviour<ObjectPool> {
public:
    std::vector<GameObject*> listBloques;
    GameObject* posicionRespawn = nullptr;
    std::vector<GameObject*> listEnemigos;
    GameObject* respawnEnemigos = nullptr;
    std::vector<GameObject*> listaTanques;
    std::vector<GameObject*> listaObjectos;
    const ContenedorTipoBloques* niveles = nullptr;
    std::map<int, std::deque<GameObject*>> poolP;
    // Resolves a template named by the content (prefap references) to the authored object.
    GameObject* (*resolveTemplate)(const std::string& name) = nullptr;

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
    void PoolParticulas();
    void DesactivarGameObjectHabilidades(GameObject* g, Vector3 posicion, Quaternion rotacion,
                                         int tipo);
    TimedSequence LlamarInicio();
    TimedSequence Reiniciar();
    TimedSequence NivelTodos();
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
