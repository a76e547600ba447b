// Placeholders until the behaviour lands.
#include "level/canvas_game_manager.h"

namespace tira {

CanvasGameManager* CanvasGameManager::gm = nullptr;
const NivelesSo& CanvasGameManager::L() const {
    static const NivelesSo empty;
    return empty;
}
void CanvasGameManager::InstanciarRelieve() {}
void CanvasGameManager::PosicionesInicialesPajaros() {}
void CanvasGameManager::HudAnimacion2() {}
void CanvasGameManager::HudAnimacion() {}
void CanvasGameManager::ResetearHud() {}
TimedSequence CanvasGameManager::LLamarPelotas() {
    co_return;
}
void CanvasGameManager::AnimacionesPelotas(int /*i*/) {}
void CanvasGameManager::Pelotas() {}
void CanvasGameManager::SecuenciaAnimacion() {}
void CanvasGameManager::Movimiento() {}
void CanvasGameManager::AnimacionSprite() {}
void CanvasGameManager::Respawn() {}
TimedSequence CanvasGameManager::Respawn1() {
    co_return;
}
void CanvasGameManager::CambiarTag() {}
void CanvasGameManager::UpdateLine() {}
void CanvasGameManager::ActivarLineRender(bool /*activar*/) {}
void CanvasGameManager::CambioSprite(SpriteDisplay* /*spriteRenderer*/, int /*personaje*/,
                                     int /*tipoDeSprite*/) {}
void CanvasGameManager::AudioEfectos(int /*numero*/) {}
void CanvasGameManager::AudiosUI(int /*numero*/) {}
void CanvasGameManager::SpawnTrayectoria(Vector3 /*posicion*/, bool /*activar*/) {}
void CanvasGameManager::SpawnParticulas(Vector3 /*posicion*/, Quaternion /*rotacion*/,
                                        int /*tipo*/) {}
void CanvasGameManager::SpawnHabilidad2(Vector3 /*posicion*/, Quaternion /*rotacion*/,
                                        Vector2 /*addForce*/) {}
void CanvasGameManager::SpawnHabilidad3(Vector3 /*posicion*/, Quaternion /*rotacion*/, int /*y*/) {}
void CanvasGameManager::SpawnHabilidad4(Vector3 /*posicion*/, float /*rotacion*/, Vector2 /*xy*/) {}
void CanvasGameManager::Puntos() {}
void CanvasGameManager::PuntosBloques() {}
void CanvasGameManager::ActualizacionPuntos() {}
void CanvasGameManager::ResetearScore() {}
void CanvasGameManager::Ganar() {}
TimedSequence CanvasGameManager::Ganaste() {
    co_return;
}
void CanvasGameManager::Perdiste() {}
TimedSequence CanvasGameManager::Perdiste2() {
    co_return;
}
void CanvasGameManager::Perdiste1() {}
void CanvasGameManager::BotonSiguiente() {}
void CanvasGameManager::IvokeGanar() {}
void CanvasGameManager::GuardadoStart() {}
void CanvasGameManager::Puntuacion() {}
void CanvasGameManager::AnimacionEstrella(int /*numero*/) {}
void CanvasGameManager::AnimacionesCoins(int /*numero*/) {}
TimedSequence CanvasGameManager::LlamarAudioCoin(int /*coin*/) {
    co_return;
}
void CanvasGameManager::ActualizarCoins(int /*coins*/) {}
TimedSequence CanvasGameManager::Botones(float /*time*/) {
    co_return;
}
void CanvasGameManager::ActivarBotones() {}
void CanvasGameManager::ActivarDesactivarBotones(bool /*a*/) {}
void CanvasGameManager::TipoDeHabilidades(int /*tipoDeHabilidad*/) {}
void CanvasGameManager::ComprarHabilidades(int /*tipo*/) {}
void CanvasGameManager::ActualizarCoinsShop() {}
void CanvasGameManager::AumentoHabilidadesPrueba(int /*tipo*/) {}
void CanvasGameManager::ActualizarNivel() {}
void CanvasGameManager::SiguienteNivel() {}
TimedSequence CanvasGameManager::SiguienteNivel2() {
    co_return;
}
void CanvasGameManager::ReiniciarPelotas() {}
void CanvasGameManager::Reiniciar() {}
void CanvasGameManager::Salir() {}
void CanvasGameManager::PauseEntrar() {}
void CanvasGameManager::PauseSalir() {}
void CanvasGameManager::OnCreate() {}
void CanvasGameManager::Start() {}
void CanvasGameManager::LateUpdate() {}

}  // namespace tira
