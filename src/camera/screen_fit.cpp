/*
 * Picks a canvas scaler's width-or-height match from the aspect ratio and hands it over through
 * AddRatios. Start fits once; Update then compares shapes in whole hundredths and refits only when
 * that number changes. activarMenu chooses between the menu table and the game table.
 */
#include "camera/screen_fit.h"

#include "platform/render/camera.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace tira {

namespace {
// The rules compare the ratio truncated to hundredths, as whole hundredths.
int Hundredths(float aspect) {
    // 2400 by 1440 gives 1.6667, then 166.67, cut to 166; rounding would give 167 and miss the
    // case.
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

namespace {
float MainAspect(const Engine& e) {
    // The main camera's aspect wins; the screen's stands in while there is no main camera.
    if (Camera* c = Camera::Main()) return c->Aspect();
    return e.screen.Aspect();
}
}  // namespace

void RelacionAspecto::ActualizarResolucionMenu() {
    float a = MainAspect(engine());
    log::Info("%.2f", double(Hundredths(a)) / 100.0);
    AddRatios(MenuWeight(a));
}

void RelacionAspecto::ActualizarResolucionGame() {
    float a = MainAspect(engine());
    log::Info("%.2f", double(Hundredths(a)) / 100.0);
    AddRatios(GameWeight(a));
}

void RelacionAspecto::AddRatios(float m) {
    // Without a CanvasScaler on the object the weight is dropped.
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>()) scaler->SetMatchWidthOrHeight(m);
}

void RelacionAspecto::Fit() {
    fitted_ = Hundredths(MainAspect(engine()));
    if (activarMenu)
        ActualizarResolucionMenu();
    else
        ActualizarResolucionGame();
}

void RelacionAspecto::Start() {
    Fit();
}

void RelacionAspecto::Update() {
    if (Hundredths(MainAspect(engine())) != fitted_) Fit();
}

}  // namespace tira
