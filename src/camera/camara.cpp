// Placeholders until the behaviour lands.
#include "camera/camara.h"

namespace tira {

Camara* Camara::camara = nullptr;
void Camara::Resetear() {}
void Camara::VolverCamaraInicio() {}
void Camara::CamaraPosicionFinal() {}
void Camara::AumentoLanzar(float /*aumento*/) {}
void Camara::Zooom(float /*increment*/) {}
void Camara::SmoothCamera() {}
TimedSequence Camara::CamaraEmpezar() {
    co_return;
}
Vector3 Camara::StartView() const {
    return {};
}
void Camara::Start() {}
void Camara::Update() {}
const NivelesSo& Camara::L() const {
    static const NivelesSo empty;
    return empty;
}

}  // namespace tira
