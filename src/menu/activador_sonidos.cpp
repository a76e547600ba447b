/*
 * Keeps each of two volume levels in step between a slider, a mixer parameter and a stored
 * preference. At the start the stored values go out to the mixer and the sliders; later a slider's
 * value goes the other way, first to the mixer and then, through the matching Guardar method, to
 * the store and the icon. Without a store the sliders still drive the mixer.
 */
#include "menu/activador_sonidos.h"

#include "platform/audio/audio.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui.h"
#include "profile/level_records.h"

namespace tira {

namespace {
constexpr std::string_view kMusicaVol = "MusicaVol";
constexpr std::string_view kSonidosEfectos = "SonidosEfectos";

void Icono(Image* image, const FondosSo* iconos, std::size_t i) {
    if (image && iconos && i < iconos->fondos.size()) image->SetSprite(iconos->fondos[i]);
}
}  // namespace

void ActivadorSonidos::AplicarVolumenes(const Prefs& prefs, AudioMixer& mixer) {
    mixer.SetFloat(kMusicaVol, prefs.GetFloat(profile::kMusicaKey));
    mixer.SetFloat(kSonidosEfectos, prefs.GetFloat(profile::kSonidosKey));
}

void ActivadorSonidos::Start() {
    if (!prefs) return;
    const float musica = prefs->GetFloat(profile::kMusicaKey);
    const float sonidos = prefs->GetFloat(profile::kSonidosKey);
    if (mixer) AplicarVolumenes(*prefs, *mixer);
    // Set without notifying, so showing the stored level does not count as a change by the player.
    if (sliderMusica) sliderMusica->SetValueWithoutNotify(musica);
    if (sliderSonidos) sliderSonidos->SetValueWithoutNotify(sonidos);
}

void ActivadorSonidos::ActivadorMusica() {
    if (!sliderMusica) return;
    if (mixer) mixer->SetFloat(kMusicaVol, sliderMusica->Value());
    GuardarVolumenMusica();
}

void ActivadorSonidos::GuardarVolumenMusica() {
    if (!sliderMusica) return;
    const float v = sliderMusica->Value();
    if (prefs) prefs->SetFloat(profile::kMusicaKey, v);
    // The comparison is exact: only a value equal to kSilence picks entry 1. The effects icon uses
    // entries 2 and 3 of the same list.
    Icono(imageMusica, spritesSonidos, v == AudioMixer::kSilence ? 1 : 0);
}

void ActivadorSonidos::ActivadorSonidoEfectos() {
    if (!sliderSonidos) return;
    if (mixer) mixer->SetFloat(kSonidosEfectos, sliderSonidos->Value());
    GuardarVolumenSonidos();
}

void ActivadorSonidos::GuardarVolumenSonidos() {
    if (!sliderSonidos) return;
    const float v = sliderSonidos->Value();
    if (prefs) prefs->SetFloat(profile::kSonidosKey, v);
    Icono(imageSonido, spritesSonidos, v == AudioMixer::kSilence ? 3 : 2);
}

}  // namespace tira
