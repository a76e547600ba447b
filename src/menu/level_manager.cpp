/*
 * Turns the stored level records into what the menu shows, and starts the chosen level. At the
 * start it adds up the stars of each map and their total, and half a second later that total
 * decides which maps open. For a level page, BotonMisiones must store the page's first level
 * offset before Botones reads it to set up the buttons. A click then passes the level through the
 * static nivel, which outlives this scene, and loads the next one.
 */
#include "menu/level_manager.h"

#include "menu/ads.h"
#include "platform/audio/audio.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "profile/level_records.h"

namespace tira {

namespace {
constexpr std::string_view kCargarOtrosMapas = "CargarOtrosMapas";

// Entry k of a per-map list, or null.
template <class T>
T* De(const std::vector<T*>& v, int k) {
    // An index past the end gives null, so a list may be shorter than the number of maps; callers
    // test the result.
    return k >= 0 && std::size_t(k) < v.size() ? v[std::size_t(k)] : nullptr;
}
}  // namespace

int LevelManager::nivel = 1;

void LevelManager::Start() {
    // Must come before AnimacionesMenu, which schedules the unlocking that reads startTotal.
    CargarEstrellas();
    AnimacionesMenu();
    ActualizarCoins();
}

void LevelManager::OnInvoke(std::string_view name) {
    if (name == kCargarOtrosMapas) CargarOtrosMapas();
}

void LevelManager::CargarEstrellas() {
    if (!contenedorInformacion) return;
    const AudiosSo& info = *contenedorInformacion;
    std::string maximas = std::to_string(mapas.EstrellasMaximas());
    maximas.insert(maximas.begin(), '/');
    for (int k = 0; k < mapas.cantidad; ++k) {
        for (int j = 1; j <= mapas.nivelesPorMapa; ++j) {
            // Levels are numbered from 1 across all maps: with 20 levels a map, k = 1 and j = 3
            // give n = 23.
            const int n = mapas.nivelesPorMapa * k + j;
            startCount +=
                profile::Estrellas(Pref(profile::ScoreKey(info.nivelString, n, info.scoreString)));
        }
        if (Label* l = De(cantidadStars, k)) l->SetText(std::to_string(startCount) + maximas);
        // startTotal is only ever added to, so a second run of this method would count the stars
        // twice. startCount goes back to zero for the next map.
        startTotal += startCount;
        startCount = 0;
    }
}

int LevelManager::Pref(std::string_view key) const {
    return prefs ? prefs->GetInt(key) : 0;
}

void LevelManager::AnimacionesMenu() {
    TweenSystem& tw = TweenSystem::Of(engine());
    if (titulo)
        tw.Property<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(
            titulo, Vector2{0, -110}, 2);
    Invoke(kCargarOtrosMapas, 0.5f);
    if (botonPrincipal) {
        if (auto* img = botonPrincipal->gameObject().GetComponent<Image>()) {
            img->SetColor({1, 1, 1, 0});
            tw.Property<&Image::Alpha, &Image::SetAlpha>(img, 1.0f, 2);
        }
        // Loops without end, so it runs until CargarNivel kills the tweens.
        tw.Scale(&botonPrincipal->gameObject(), {1.2f, 1.2f, 0}, 1).SetLoops(-1, LoopType::Yoyo);
    }
    if (musicaYsonido)
        tw.Property<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(
            musicaYsonido, Vector2{-86.05f, -1.497498f}, 2);
    if (salir)
        tw.Property<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(
            salir, Vector2{115, 115}, 2);
}

void LevelManager::CargarOtrosMapas() {
    for (int k = 0; k < mapas.cantidad; ++k) {
        // The stars needed grow with k, so the first map out of reach ends the loop. With 50 stars
        // a map and a total of 120, maps 0, 1 and 2 open (0, 50, 100) and map 3 (150) stops it.
        // Map 0 needs none.
        if (startTotal < mapas.estrellasPorMapa * k) break;
        if (Button* b = De(blockButton, k)) b->SetInteractable(true);
        if (GameObject* g = De(starts, k)) g->SetActive(false);
        if (GameObject* g = De(startsText, k)) g->SetActive(true);
    }
}

void LevelManager::Botones() {
    if (!contenedorInformacion) return;
    const AudiosSo& info = *contenedorInformacion;
    auto face = [&info](std::size_t i) {
        return i < info.spritesBotones.size() ? info.spritesBotones[i] : std::string();
    };
    for (std::size_t i = 0; i < botones.size(); ++i) {
        GameObject* b = botones[i];
        if (!b) continue;
        auto* button = b->GetComponent<Button>();
        Label* label = b->GetComponentInChildren<Label>(true);
        if (!button) continue;
        // d is the 0-based level and n the 1-based one used in the record keys. With num = 20 and
        // i = 3, d is 23 and n is 24, while the button shows 4, its place on the page.
        const int d = num + int(i);
        const int n = d + 1;
        // A level without a layout cannot be played, whatever its records say.
        const bool existe = n <= nivelesConDiseno;
        // The first button of a page needs no open record, only a layout; the others need a stored
        // 1.
        const bool abierto = existe && (i == 0 || Pref(profile::OpenKey(info.nivelString, n)) == 1);
        if (abierto) {
            button->SetInteractable(true);
            button->SetFace(face(0));
            if (label) label->SetNumber(int(i) + 1);
            const int estrellas =
                profile::Estrellas(Pref(profile::ScoreKey(info.nivelString, n, info.scoreString)));
            // Faces 1 and up are indexed by the star count; face 0 stays for an open level without
            // stars, and face 4 marks a locked one.
            if (estrellas > 0) button->SetFace(face(std::size_t(estrellas)));
        } else {
            button->SetInteractable(false);
            if (label) label->SetText("");
            button->SetFace(face(4));
        }
        // d is captured by value, so each button keeps its own level even after num changes for
        // another page.
        button->SetOnClick([this, d] { CargarNivel(d); });
    }
}

void LevelManager::BotonMisiones(int numero) {
    num = numero;
}

void LevelManager::MenuMisiones(int mision) {
    if (!scroller || !contenedorInformacion) return;
    const auto& fondos = contenedorInformacion->fondos;
    if (mision >= 1 && mision <= int(fondos.size()))
        scroller->SetSprite(fondos[std::size_t(mision - 1)]);
}

void LevelManager::SonidoAtrasYSonidoClick(int numero) {
    if (!audioSource || numero < 0 || numero >= int(clipsAudios.size())) return;
    audioSource->clip = clipsAudios[std::size_t(numero)];
    audioSource->Play();
}

void LevelManager::BotoneSalir() {
    engine().app.Quit();
}

void LevelManager::BotonReward() {
    if (Ads::instance) Ads::instance->MostrarReward();
}

void LevelManager::ActualizarCoins() {
    if (coinsText) coinsText->SetNumber(Ads::coins);
}

void LevelManager::CargarNivel(int numero) {
    if (numero + 1 > nivelesConDiseno) return;
    // Tweens, sequences and the delayed unlocking all work on objects of this scene, so they are
    // stopped before it is replaced. A click within the first half second would otherwise leave
    // CargarOtrosMapas pending.
    TweenSystem::Of(engine()).KillAll();
    StopAllSequences();
    CancelInvoke();
    nivel = numero + 1;
    engine().LoadScene(engine().SceneIndex() + 1);
}

}  // namespace tira
