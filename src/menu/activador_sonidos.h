// The audio settings panel: two sliders for the music and effects levels.
#pragma once

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class AudioMixer;
class Prefs;
class Slider;
class Image;

class ActivadorSonidos : public Behaviour<ActivadorSonidos> {
public:
    AudioMixer* mixer = nullptr;
    Slider* sliderMusica = nullptr;
    Slider* sliderSonidos = nullptr;
    Image* imageMusica = nullptr;
    Image* imageSonido = nullptr;
    const FondosSo* spritesSonidos = nullptr;
    // Where the levels are kept; none: the panel only moves the mixer.
    Prefs* prefs = nullptr;

    void ActivadorMusica();
    void GuardarVolumenMusica();
    void ActivadorSonidoEfectos();
    void GuardarVolumenSonidos();
    // The stored music and effects levels into the mixer: at start-up, wherever the game
    // opens, and again by the panel.
    static void AplicarVolumenes(const Prefs& prefs, AudioMixer& mixer);

protected:
    void Start() override;
};

}  // namespace tira
