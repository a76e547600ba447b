/*
 * Shows one of three screens at a time, with two panels that open and close over them
 * independently. Screen changes go through Mostrar, which records the current screen in pantalla_;
 * Atras reads that and the panels' active state to decide what one step back means. Start opens a
 * requested page, while Update handles what has to wait for a frame: a loaded video and the back
 * action.
 */
#include "menu/menu_navegacion.h"

#include <string>

#include "menu/level_manager.h"
#include "platform/ui/rewarded_video.h"
#include "platform/ui/ui.h"

namespace tira {

namespace {
// Indexes into the LevelManager's clipsAudios.
constexpr int kSonidoAtras = 1;
constexpr int kSonidoAbrir = 2;

void Activar(GameObject* o, bool on) {
    // Skips the call when the object is already in the wanted state, so it can be used every
    // frame, as Update does.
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
    if (tituloMapa) {
        // Map 2 named "Bosque" gives "3. Bosque"; without a name the title is just "3".
        std::string t = std::to_string(mapa + 1);
        if (mapa >= 0 && mapa < int(nombresMapas.size()))
            t += ". " + nombresMapas[std::size_t(mapa)];
        tituloMapa->SetText(t);
    }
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
    // Where the game is never quit (a web page) there is nothing to ask.
    if (!engine().app.canQuit) return;
    Activar(panelSalir, true);
}

void MenuNavegacion::CancelarSalir() {
    Activar(panelSalir, false);
}

void MenuNavegacion::Atras() {
    int sonido = kSonidoAtras;
    // Panels are tested before screens because they lie on top, and the quit question before the
    // sound panel. With both open, each back action closes one and the screen below stays.
    if (SalirAbierto()) {
        CancelarSalir();
    } else if (SonidoAbierto()) {
        CerrarSonido();
    } else if (pantalla_ == Pantalla::Niveles) {
        MostrarMapas();
    } else if (pantalla_ == Pantalla::Mapas) {
        MostrarPrincipal();
    } else if (engine().app.canQuit) {
        PreguntarSalir();
        // This step opens a panel instead of going back, so it gets the other sound.
        sonido = kSonidoAbrir;
    } else {
        return;  // the main screen is as far back as the page goes
    }
    if (levelManager) levelManager->SonidoAtrasYSonidoClick(sonido);
}

namespace {
// 0-based map of "map1".."map7", or -1.
int MapaDe(std::string_view page) {
    if (page.size() != 4 || page.substr(0, 3) != "map" || page[3] < '1' || page[3] > '7') return -1;
    return page[3] - '1';
}
}  // namespace

bool MenuNavegacion::EsPagina(std::string_view page) {
    return page == "maps" || page == "sound" || page == "quit" || page == "video" ||
           MapaDe(page) >= 0;
}

void MenuNavegacion::Start() {
    const std::string page = paginaInicial;
    if (page == "maps") {
        MostrarMapas();
    } else if (page == "sound") {
        AbrirSonido();
    } else if (page == "quit") {
        PreguntarSalir();
    } else if (int k = MapaDe(page); k >= 0 && levelManager) {
        // As the map's card does, whether or not the map is open yet.
        levelManager->BotonMisiones(42 * k);
        // MenuMisiones counts maps from 1: k = 2 passes 3, which selects entry 2 of the
        // backgrounds. BotonMisiones has to run before Botones, which numbers its levels from the
        // stored offset.
        levelManager->MenuMisiones(k + 1);
        levelManager->Botones();
        MostrarNiveles(k);
    }
}

void MenuNavegacion::Update() {
    ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
    Activar(insigniaVideo, video.IsLoaded());
    if (paginaInicial == "video" && video.IsLoaded() && levelManager) {
        // Cleared before showing, so the requested video opens once and not again when the next
        // one loads.
        paginaInicial.clear();
        levelManager->BotonReward();
    }
    // A back action that closed the video is not the menu's.
    if (engine().input.BackPressed() && !video.HadScreen(engine().time.frameCount)) Atras();
}

}  // namespace tira
