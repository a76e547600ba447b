// Placeholders until the behaviour lands.
#include "world/tanque_explosivo.h"

namespace tira {

void TanqueExplosivo::DesactivarGameObject() {}
void TanqueExplosivo::Remap(const CloneMap& /*m*/) {}
void TanqueExplosivo::OnContactStart(const Contact& /*c*/) {}
void TanqueExplosivo::OnTriggerEnter(Collider& /*other*/) {}
void TanqueExplosivo::Tanque() {}

}  // namespace tira
