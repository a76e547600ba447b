// Placeholders until the behaviour lands.
#include "bird/ball.h"

namespace tira {

Vector2 Ball::calculatePosition(float /*elapsedTime1*/) const {
    return {};
}
TimedSequence Ball::DespuesDeLanzar() {
    co_return;
}
void Ball::Regreso() {}
void Ball::ActivarCamara() {}
void Ball::DesactivarCamara() {}
void Ball::Habilidades() {}
void Ball::DesactivarPelota() {}
void Ball::LimpiarParticulas() {}
CircleCollider* Ball::Circle() const {
    return nullptr;
}
void Ball::Remap(const CloneMap& /*m*/) {}
void Ball::Start() {}
void Ball::Update() {}
void Ball::OnDrag() {}
void Ball::OnPointerUp() {}
void Ball::OnContactStart(const Contact& /*c*/) {}
void Ball::OnTriggerEnter(Collider& /*other*/) {}
void Ball::OnInvoke(std::string_view /*name*/) {}

}  // namespace tira
