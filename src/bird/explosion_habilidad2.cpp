// Placeholders until the behaviour lands.
#include "bird/explosion_habilidad2.h"

namespace tira {

void ExplosionHabilidad2::ResetearValores() {}
void ExplosionHabilidad2::OnCreate() {}
void ExplosionHabilidad2::OnContactStart(const Contact& /*c*/) {}
TimedSequence ExplosionHabilidad2::Vida() {
    co_return;
}

}  // namespace tira
