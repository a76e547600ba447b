// The orthographic camera. It looks down -z at its object's x and y; screen points are
// pixels with the origin at the bottom-left corner, y up (as the input gives them).
#pragma once

#include "platform/core/object.h"

namespace tira {

class Camera : public Behaviour<Camera> {
public:
    float orthographicSize = 5;  // half the visible height, world units
    float aspect = 0;            // width / height; 0 follows the screen
    // > 0: on screens narrower than this aspect the view grows taller, so that it stays as
    // wide as at this aspect; orthographicSize is then the size at that aspect.
    float minAspect = 0;
    Color backgroundColor{0.35f, 0.55f, 0.8f, 1};
    // Moves the picture only (a shake): the pointer's world points ignore it.
    Vector2 drawOffset;

    void SetOrthographicSize(float s) { orthographicSize = s; }
    float OrthographicSize() const { return orthographicSize; }
    float Aspect() const;
    // Half the visible height in world units: orthographicSize, grown by minAspect.
    float ViewHalfHeight() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    // z of the result: the camera's z plus the point's z (distance in front of it).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // (0, 0) bottom-left to (1, 1) top-right; z passes through.
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The camera tagged "MainCamera", else the first active one; null when there is none.
    static Camera* Main();

    void OnCreate() override;
    void OnDestroy() override;

private:
    Vector2 ScreenSize() const;
};

}  // namespace tira
