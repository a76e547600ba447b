// Placeholders until the behaviour lands.
#include "menu/activador_sonidos.h"

namespace tira {

void ActivadorSonidos::ActivadorMusica() {}
void ActivadorSonidos::GuardarVolumenMusica() {}
void ActivadorSonidos::ActivadorSonidoEfectos() {}
void ActivadorSonidos::GuardarVolumenSonidos() {}
void ActivadorSonidos::Start() {}

}  // namespace tira
