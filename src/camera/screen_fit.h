// Fits a canvas's scaler to the screen's shape: at start and after every change of shape
// (a phone turned mid-scene fits as one opened that way).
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
    void Update() override;

private:
    void Fit();
    int fitted_ = -1;  // the shape fitted last, in hundredths of its aspect
};

}  // namespace tira
