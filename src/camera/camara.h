// The level's camera controller: opening zoom, follow, pan, pinch and wheel zoom, limits.
#pragma once

#include "content/records.h"
#include "platform/core/engine.h"

namespace tira {

class Camera;

class Camara : public Behaviour<Camara> {
public:
    // While true, Update looks up the object tagged "Pelota" each frame and makes it the target.
    bool activador2 = false;
    // False during a slingshot pull; it gates follow, pan, pinch and the shake.
    bool camaraActivador = true;
    // Gates following only. A pan clears it and a bird's flight sets it.
    bool camaraActivador2 = true;
    // Gates the player's pan and zoom; false from a launch until the bird's sequence restores it.
    bool camaraActivador3 = true;
    Camera* mainCamera = nullptr;
    // Set in Start and cleared on destruction, so users must check it for null.
    static Camara* camara;
    const ContenedorTipoBloques* niveles = nullptr;

    static constexpr float kY = -0.7f, kZ = -10.0f;
    static constexpr float kZoomMin = NivelesSo::kSizeCameraMin;
    static constexpr float kZoomMax = NivelesSo::kSizeCameraMax;
    static constexpr float kSmoothTime = 0.5f;
    static constexpr float kPinchFactor = 0.05f;

    void Resetear();
    void VolverCamaraInicio();
    void CamaraPosicionFinal();
    void AumentoLanzar(float aumento);
    void Zooom(float increment);
    void SmoothCamera();
    TimedSequence CamaraEmpezar();

    bool Activador() const { return activador; }
    // The level's start view: its right-most allowed position.
    Vector3 StartView() const;
    // Resolves the stored id at each call; null when there is no such bird.
    GameObject* Target() const;
    float CurrentVelocityX() const { return currentVelocity.x; }

    void Remap(const CloneMap& m) override { m(mainCamera); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    const NivelesSo& L() const;
    Vector3 Clamped(Vector3 p) const;
    void TweenSize(float to, float duration, float delay = 0);
    ObjectId pelota;  // weak: the followed bird may go
    // Spring state kept between frames; only x is used.
    Vector2 currentVelocity;
    // Master switch for follow and controls, set at the end of CamaraEmpezar.
    bool activador = false;
    // Where the press began, in viewport coordinates.
    Vector3 touchStart;
};

}  // namespace tira
