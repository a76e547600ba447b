/*
 * Maps points between screen pixels, the 0-to-1 viewport and world units for an upright
 * orthographic view, and keeps a list of live cameras. OnCreate() and OnDestroy() maintain that
 * list, which Main() searches. The conversions all derive from ScreenSize(), Aspect() and
 * ViewHalfHeight(), so both directions agree on the visible area.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"

namespace tira {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

void Camera::OnCreate() {
    auto& all = Cameras();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDestroy() {
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::Main() {
    Camera* any = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!any) any = c;
    }
    return any;
}

Vector2 Camera::ScreenSize() const {
    const Screen& s = engine().screen;
    // At least one pixel each way, so a screen without a size cannot cause a division by zero.
    return {float(std::max(1, s.width)), float(std::max(1, s.height))};
}

float Camera::Aspect() const {
    if (aspect > 0) return aspect;
    Vector2 s = ScreenSize();
    return s.x / s.y;
}

float Camera::ViewHalfHeight() const {
    const float a = Aspect();
    // With minAspect 1.5 on a 0.75 screen, grow is 2: half height 5 becomes 10, and half width 10
    // * 0.75 = 7.5 equals 5 * 1.5.
    const float grow = minAspect > 0 && a < minAspect ? minAspect / a : 1.0f;
    // The floor keeps the divisors of the conversions above zero.
    return std::max(1e-4f, orthographicSize * grow);
}

float Camera::PixelsPerUnit() const {
    return ScreenSize().y / (2.0f * ViewHalfHeight());
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    Vector2 s = ScreenSize();
    return {p.x / s.x, p.y / s.y, p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c = gameObject().Position();
    float h = ViewHalfHeight(), w = h * Aspect();
    return {c.x + (v.x - 0.5f) * 2 * w, c.y + (v.y - 0.5f) * 2 * h, c.z + v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = gameObject().Position();
    Vector2 s = ScreenSize();
    float h = ViewHalfHeight(), w = h * Aspect();
    float vx = (world.x - c.x) / (2 * w) + 0.5f, vy = (world.y - c.y) / (2 * h) + 0.5f;
    return {vx * s.x, vy * s.y, world.z - c.z};
}

}  // namespace tira
