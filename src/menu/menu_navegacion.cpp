#include "menu/menu_navegacion.h"

#include <string>

#include "menu/level_manager.h"
#include "platform/rewarded_video.h"
#include "platform/ui.h"

namespace tira {

namespace {
constexpr int kSonidoAtras = 1;
constexpr int kSonidoAbrir = 2;

void Activar(GameObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
}  // namespace

void MenuNavegacion::Mostrar(Pantalla p) {
    pantalla_ = p;
    Activar(principal, p == Pantalla::Principal);
    Activar(mapas, p == Pantalla::Mapas);
    Activar(niveles, p == Pantalla::Niveles);
}

void MenuNavegacion::MostrarPrincipal() {
    Mostrar(Pantalla::Principal);
}

void MenuNavegacion::MostrarMapas() {
    Mostrar(Pantalla::Mapas);
}

void MenuNavegacion::MostrarNiveles(int mapa) {
    if (tituloMapa) tituloMapa->SetText("Mapa " + std::to_string(mapa + 1));
    if (estrellasMapa && levelManager && mapa >= 0 && mapa < 7 && levelManager->cantidadStars[mapa])
        estrellasMapa->SetText(levelManager->cantidadStars[mapa]->Text());
    Mostrar(Pantalla::Niveles);
}

bool MenuNavegacion::SonidoAbierto() const {
    return panelSonido && panelSonido->ActiveSelf();
}

bool MenuNavegacion::SalirAbierto() const {
    return panelSalir && panelSalir->ActiveSelf();
}

void MenuNavegacion::AbrirSonido() {
    Activar(panelSonido, true);
}

void MenuNavegacion::CerrarSonido() {
    Activar(panelSonido, false);
}

void MenuNavegacion::PreguntarSalir() {
    Activar(panelSalir, true);
}

void MenuNavegacion::CancelarSalir() {
    Activar(panelSalir, false);
}

void MenuNavegacion::Atras() {
    int sonido = kSonidoAtras;
    if (SalirAbierto()) {
        CancelarSalir();
    } else if (SonidoAbierto()) {
        CerrarSonido();
    } else if (pantalla_ == Pantalla::Niveles) {
        MostrarMapas();
    } else if (pantalla_ == Pantalla::Mapas) {
        MostrarPrincipal();
    } else {
        PreguntarSalir();
        sonido = kSonidoAbrir;
    }
    if (levelManager) levelManager->SonidoAtrasYSonidoClick(sonido);
}

void MenuNavegacion::Update() {
    ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
    Activar(insigniaVideo, video.IsLoaded());
    // A back action that closed the video is not the menu's.
    if (engine().input.BackPressed() && !video.HadScreen(engine().time.frameCount)) Atras();
}

}  // namespace tira
