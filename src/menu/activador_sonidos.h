// The audio settings panel: two sliders for the music and effects levels.
#pragma once

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class AudioMixer;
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

    void ActivadorMusica();
    void GuardarVolumenMusica();
    void ActivadorSonidoEfectos();
    void GuardarVolumenSonidos();

protected:
    void Start() override;
};

}  // namespace tira
