// Placeholders until the behaviour lands.
#include "menu/level_manager.h"

namespace tira {

int LevelManager::nivel = 1;
void LevelManager::Botones() {}
void LevelManager::BotonMisiones(int /*numero*/) {}
void LevelManager::MenuMisiones(int /*mision*/) {}
void LevelManager::SonidoAtrasYSonidoClick(int /*numero*/) {}
void LevelManager::BotoneSalir() {}
void LevelManager::BotonReward() {}
void LevelManager::ActualizarCoins() {}
void LevelManager::Start() {}
void LevelManager::OnInvoke(std::string_view /*name*/) {}
void LevelManager::CargarNivel(int /*numero*/) {}
void LevelManager::CargarOtrosMapas() {}
void LevelManager::CargarEstrellas() {}
void LevelManager::AnimacionesMenu() {}

}  // namespace tira
