#include "camera/relacion_aspecto.h"

#include "platform/log.h"

namespace tira {

namespace {
// The rules compare the ratio truncated to hundredths, as whole hundredths.
int Hundredths(float aspect) {
    float k = aspect * 100.0f;
    return int(k);
}
}  // namespace

float RelacionAspecto::MenuWeight(float aspect) {
    switch (Hundredths(aspect)) {
        case 160:
            return 0.5f;
        case 166:
            return 0.8f;
        case 205:
        case 211:
        case 216:
            return 0.3f;
        default:
            return 0.0f;
    }
}

float RelacionAspecto::GameWeight(float aspect) {
    switch (Hundredths(aspect)) {
        case 200:
        case 205:
        case 211:
        case 216:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// Placeholders until the behaviour lands.
void RelacionAspecto::ActualizarResolucionMenu() {}
void RelacionAspecto::ActualizarResolucionGame() {}
void RelacionAspecto::AddRatios(float /*m*/) {}
void RelacionAspecto::Start() {}

}  // namespace tira
