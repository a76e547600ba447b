// The menu: stars per map, map unlocking, the level buttons of a page, starting a level.
#pragma once

#include <vector>

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class Label;
class Button;
class AudioSource;
class SpriteDisplay;
class RectTransform;
class AudioClip;
class Prefs;

class LevelManager : public Behaviour<LevelManager> {
public:
    // How the levels fall into maps (the content's); the lists below hold one entry a map.
    content::Mapas mapas;
    std::vector<Label*> cantidadStars;
    std::vector<GameObject*> startsText;
    std::vector<Button*> blockButton;
    std::vector<GameObject*> starts;
    static int nivel;
    std::vector<GameObject*> botones;
    AudioSource* audioSource = nullptr;
    const AudiosSo* contenedorInformacion = nullptr;
    SpriteDisplay* scroller = nullptr;
    Label* coinsText = nullptr;
    RectTransform* botonPrincipal = nullptr;
    RectTransform* salir = nullptr;
    RectTransform* musicaYsonido = nullptr;
    RectTransform* titulo = nullptr;
    // How many levels have a layout; buttons past it are shown locked.
    int nivelesConDiseno = 0;
    // The catalogue's interface clips (`audios`), as the sound bank loaded them.
    std::vector<const AudioClip*> clipsAudios;
    // The level records; none reads as a fresh profile.
    const Prefs* prefs = nullptr;

    void Botones();
    void BotonMisiones(int numero);
    void MenuMisiones(int mision);
    void SonidoAtrasYSonidoClick(int numero);
    void BotoneSalir();
    void BotonReward();
    void ActualizarCoins();

    int StartTotal() const { return startTotal; }
    int Num() const { return num; }

protected:
    void Start() override;
    void OnInvoke(std::string_view name) override;

private:
    void CargarNivel(int numero);
    void CargarOtrosMapas();
    void CargarEstrellas();
    void AnimacionesMenu();
    int Pref(std::string_view key) const;
    int startCount = 0;
    int startTotal = 0;
    int num = 0;
};

}  // namespace tira
