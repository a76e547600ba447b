// Placeholders until the behaviour lands.
#include "world/enemy.h"

namespace tira {

void Enemy::AnimacionEntrada(Vector3 /*posicion*/, bool /*isKinematic*/, int /*tipoDeEnemigo*/) {}
void Enemy::AnimacionSalida() {}
void Enemy::Remap(const CloneMap& /*m*/) {}
void Enemy::OnCreate() {}
void Enemy::OnContactStart(const Contact& /*c*/) {}
void Enemy::OnTriggerEnter(Collider& /*other*/) {}
void Enemy::TipoDeColider() {}
TimedSequence Enemy::DesactivarIsKinematic(bool /*isKinematic*/) {
    co_return;
}
void Enemy::DesactivarComponentes() {}
void Enemy::Enemigo() {}
void Enemy::TextosFlotantes() {}
TimedSequence Enemy::DesactivarObjectos(GameObject* /*target*/) {
    co_return;
}
void Enemy::Parent() {}

}  // namespace tira
