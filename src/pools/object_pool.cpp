// Placeholders until the behaviour lands.
#include "pools/object_pool.h"

namespace tira {

void ObjectPool::SpawnParticulas(Vector3 /*posicion*/, Quaternion /*rotacion*/,
                                 int /*tipoDeHabilidad*/) {}
void ObjectPool::SpawnHabilidad2(Vector3 /*posicion*/, Quaternion /*rotacion*/,
                                 Vector2 /*addForce*/) {}
void ObjectPool::SpawnHabilidad3(Vector3 /*posicion*/, Quaternion /*rotacion*/, int /*y*/) {}
void ObjectPool::SpawnHabilidad4(Vector3 /*posicion*/, float /*rotacion*/, Vector2 /*xy*/) {}
void ObjectPool::SpwanTrayectoria(Vector3 /*posicion*/, bool /*activar*/) {}
void ObjectPool::DesactivarObjectosHabilidades() {}
void ObjectPool::IniciarPooling() {}
void ObjectPool::ResetearTodos() {}
void ObjectPool::SiguienteNivelTodos() {}
void ObjectPool::OnCreate() {}
const NivelesSo& ObjectPool::L() const {
    static const NivelesSo empty;
    return empty;
}
void ObjectPool::PoolParticulas() {}
void ObjectPool::DesactivarGameObjectHabilidades(GameObject* /*g*/, Vector3 /*posicion*/,
                                                 Quaternion /*rotacion*/, int /*tipo*/) {}
TimedSequence ObjectPool::LlamarInicio() {
    co_return;
}
TimedSequence ObjectPool::Reiniciar() {
    co_return;
}
TimedSequence ObjectPool::NivelTodos() {
    co_return;
}
void ObjectPool::PoolingBloques() {}
void ObjectPool::ForBloques() {}
void ObjectPool::DesactivarPoolingBloques() {}
void ObjectPool::DesactivarGameObjectB() {}
void ObjectPool::PoolingEnemigos() {}
void ObjectPool::ForEnemigos() {}
void ObjectPool::DesactivarEnemigos() {}
void ObjectPool::DesactivarGameObjectE() {}
void ObjectPool::PoolingTanques() {}
void ObjectPool::ForTanques() {}
void ObjectPool::DesactivarTanques() {}
void ObjectPool::DesactivarGameObjectT() {}
void ObjectPool::PoolingObjectos() {}
void ObjectPool::ForObjectos() {}
void ObjectPool::DesactivarObjectos() {}
void ObjectPool::DesactivarGameObjectO() {}
void ObjectPool::DesactivarTodos() {}

}  // namespace tira
