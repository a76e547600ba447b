// Fits a canvas's scaler to the screen's shape, once at start.
#pragma once

#include "platform/core/engine.h"

namespace tira {

class RelacionAspecto : public Behaviour<RelacionAspecto> {
public:
    bool activarMenu = false;
    void ActualizarResolucionMenu();
    void ActualizarResolucionGame();
    void AddRatios(float m);
    // The weight each rule gives a screen aspect ratio (width / height).
    static float MenuWeight(float aspect);
    static float GameWeight(float aspect);

protected:
    void Start() override;
};

}  // namespace tira
