// The level's camera controller: opening zoom, follow, pan, pinch and wheel zoom, limits.
#pragma once

#include "content/records.h"
#include "platform/engine.h"

namespace tira {

class Camera;

class Camara : public Behaviour<Camara> {
public:
    bool activador2 = false;
    bool camaraActivador = true;
    bool camaraActivador2 = true;
    bool camaraActivador3 = true;
    Camera* mainCamera = nullptr;
    static Camara* camara;
    const ContenedorTipoBloques* niveles = nullptr;

    void Resetear();
    void VolverCamaraInicio();
    void CamaraPosicionFinal();
    void AumentoLanzar(float aumento);
    void Zooom(float increment);
    void SmoothCamera();
    TimedSequence CamaraEmpezar();

    bool Activador() const { return activador; }
    Vector3 StartView() const;

protected:
    void Start() override;
    void Update() override;

private:
    const NivelesSo& L() const;
    GameObject* pelota = nullptr;
    ObjectId pelotaId;
    Vector2 currentVelocity;
    bool activador = false;
    Vector3 touchStart;
};

}  // namespace tira
