#include "menu/ads.h"

#include "profile/datos_a_guardar.h"

namespace tira {

void Ads::Guardar() {
    profile::DatosAGuardar d;
    d.coins = coins;
    d.cantidad1 = cantidad[0];
    d.cantidad2 = cantidad[1];
    d.cantidad3 = cantidad[2];
    d.cantidad4 = cantidad[3];
    d.cantidad5 = cantidad[4];
    d.niveles = niveles;
    d.nivel1 = nivel1;
    d.exp = exp;
    d.requisitoUp = requisitoUp;
    d.diamantes = 0;
    d.desbloqueoNiveles = true;
    profile::WriteSaveFile(profile::SavePath(), d);
}

void Ads::Cargar() {
    profile::DatosAGuardar d;
    if (profile::LoadSaveFile(profile::SavePath(), d) != profile::LoadResult::Loaded) return;
    coins = d.coins;
    cantidad = {d.cantidad1, d.cantidad2, d.cantidad3, d.cantidad4, d.cantidad5};
    niveles = d.niveles;
    nivel1 = d.nivel1;
    exp = d.exp;
    requisitoUp = d.requisitoUp;
}

}  // namespace tira
