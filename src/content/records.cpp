/*
 * Copies a look's burst sizes, first picture and byte colours, turned into floats, into an
 * emitter's start settings.
 */
#include "content/records.h"

namespace tira::content {

void Personajes::TipoDeParticula(ParticleStart& particula) const {
    particula.sizeMin = sizeParticulaInicial;
    particula.sizeMax = sizeParticulaFinal;
    particula.sheetFirst = spriteExplosion;
    particula.colorMin = particulaColorStart.ToColor();
    particula.colorMax = particulaColorEnd.ToColor();
}

}  // namespace tira::content
