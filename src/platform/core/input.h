// The pointer, touches, wheel and keys as one frame sees them. Screen positions are in
// pixels with the origin at the bottom-left corner, y up.
#pragma once

#include <vector>

#include "core/math.h"

namespace tira {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// Key codes as SDL numbers them; Escape and the Android back key are the back action.
namespace keys {
constexpr int Escape = 27;
constexpr int AndroidBack = 0x4000010E;
constexpr int Space = 32;
constexpr int Return = 13;
constexpr int F(int n) {
    return 1000 + n;  // F1 .. F12
}
}  // namespace keys

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Primary button (left mouse or first touch).
    bool GetMouseButtonDown() const { return down_; }
    bool GetMouseButton() const { return held_; }
    bool GetMouseButtonUp() const { return up_; }
    Vector2 MousePosition() const { return pointer_; }
    // Touches down this frame, in the order they went down; one that ended this frame is
    // still listed, with phase Ended.
    int TouchCount() const { return int(touches_.size()); }
    // A touch outside 0..TouchCount()-1 reads as an ended touch at the origin.
    const Touch& GetTouch(int i) const;
    // Wheel this frame, forward positive, about 0.1 per notch.
    float ScrollDelta() const { return wheel_; }
    // Escape or the Android back key.
    bool BackPressed() const { return back_; }
    bool KeyPressed(int key) const;

    // Fed by the runners before the frame.
    void PointerDown(Vector2 p);
    void PointerMove(Vector2 p);
    void PointerUp(Vector2 p);
    void Wheel(float notches);
    void Back() { back_ = true; }
    // A key went down (SDL key code); Escape and Android back also give BackPressed().
    void Key(int key);
    // The finger that goes down while none is down drives the pointer until it lifts; later
    // fingers only add touches. Repeated or unknown finger ids are ignored.
    void FingerDown(int id, Vector2 p);
    void FingerMove(int id, Vector2 p);
    void FingerUp(int id, Vector2 p);
    // After the frame: per-frame flags clear, ended touches go.
    void EndFrame();

private:
    bool down_ = false, held_ = false, up_ = false, back_ = false;
    Touch* FindLive(int id);
    Vector2 pointer_;
    int pointerFinger_ = -1;  // the finger that drives the pointer, -1: none
    float wheel_ = 0;
    std::vector<Touch> touches_;
    std::vector<int> keys_;
};

}  // namespace tira
