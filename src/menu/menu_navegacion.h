// The menu's screens: the main screen, the maps, a map's level page, and the two panels over
// them (audio settings, the question before quitting). The back action steps back one screen;
// on the main screen it asks before the game quits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace tira {

class Label;
class LevelManager;

class MenuNavegacion : public Behaviour<MenuNavegacion> {
public:
    enum class Pantalla { Principal, Mapas, Niveles };

    GameObject* principal = nullptr;
    GameObject* mapas = nullptr;
    GameObject* niveles = nullptr;
    GameObject* panelSonido = nullptr;
    GameObject* panelSalir = nullptr;
    GameObject* insigniaVideo = nullptr;  // shown while a video is ready
    Label* tituloMapa = nullptr;
    Label* estrellasMapa = nullptr;
    LevelManager* levelManager = nullptr;
    std::vector<std::string> nombresMapas;  // the maps' names, for the level page's title

    void MostrarPrincipal();
    void MostrarMapas();
    // The level page of map k (0-based); the map's buttons have been refreshed already.
    void MostrarNiveles(int mapa);
    void AbrirSonido();
    void CerrarSonido();
    void PreguntarSalir();
    void CancelarSalir();
    // The back action: closes the top panel, or goes one screen back, or asks to quit.
    void Atras();

    // A page to open at the start (the command line's --menu): "maps", "map1".."mapN",
    // "sound", "quit", or "video" (shown as soon as one is loaded); empty: the main screen.
    std::string paginaInicial;
    // Whether `page` is one of the above with that many maps, and the list in words.
    static bool EsPagina(std::string_view page, int mapas);
    static std::string Paginas(int mapas);

    Pantalla Actual() const { return pantalla_; }
    bool SonidoAbierto() const;
    bool SalirAbierto() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Mostrar(Pantalla p);
    Pantalla pantalla_ = Pantalla::Principal;
};

}  // namespace tira
