// Placeholders until the behaviour lands.
#include "world/bloques.h"

namespace tira {

void Bloques::AnimacionEntrada(Vector3 /*posicion*/, float /*rotacionZ*/, Vector3 /*size*/,
                               bool /*isKinematic*/, int /*tipoDeBloque*/,
                               bool /*congelarRotacion*/) {}
void Bloques::AnimacionSalida() {}
void Bloques::Remap(const CloneMap& /*m*/) {}
void Bloques::OnCreate() {}
void Bloques::OnContactStart(const Contact& /*c*/) {}
void Bloques::OnTriggerEnter(Collider& /*other*/) {}
void Bloques::TipoDeColider() {}
TimedSequence Bloques::DesactivarIsKinematic(bool /*isKinematic*/) {
    co_return;
}
void Bloques::DesactivarComponentes() {}
void Bloques::BloquesExplosion() {}
void Bloques::TextosFlotantes() {}
TimedSequence Bloques::DesactivarObjectos(GameObject* /*target*/) {
    co_return;
}
void Bloques::Parent() {}

}  // namespace tira
