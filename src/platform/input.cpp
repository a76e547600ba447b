/*
 * Collects pointer, wheel, key and touch events into state that holds for one frame, until
 * EndFrame clears it. The first finger also drives the pointer, so code that reads only the
 * pointer works with touch.
 */
#include "platform/input.h"

#include <algorithm>

namespace tira {

bool Input::KeyPressed(int key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::PointerDown(Vector2 p) {
    pointer_ = p;
    // A repeated press while held gives no second down; a press and release within one frame leave
    // both down_ and up_ set.
    if (!held_) down_ = true;
    held_ = true;
}

void Input::PointerMove(Vector2 p) {
    pointer_ = p;
}

void Input::PointerUp(Vector2 p) {
    pointer_ = p;
    if (held_) up_ = true;
    held_ = false;
}

void Input::Wheel(float notches) {
    wheel_ += notches * 0.1f;
}

void Input::FingerDown(int id, Vector2 p) {
    touches_.push_back({id, p, {}, TouchPhase::Began});
    if (touches_.size() == 1) PointerDown(p);
}

void Input::FingerMove(int id, Vector2 p) {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.fingerId != id) continue;
        // Several moves in one frame add up to one delta.
        t.deltaPosition += p - t.position;
        t.position = p;
        // A touch that moves in its first frame still reads as Began.
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        if (i == 0) PointerMove(p);
    }
}

void Input::FingerUp(int id, Vector2 p) {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.fingerId != id) continue;
        t.deltaPosition += p - t.position;
        t.position = p;
        t.phase = TouchPhase::Ended;
        if (i == 0) PointerUp(p);
    }
}

void Input::EndFrame() {
    down_ = up_ = back_ = false;
    wheel_ = 0;
    keys_.clear();
    // Ended touches stay readable for the frame in which they ended.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.deltaPosition = {};
        t.phase = TouchPhase::Stationary;
    }
}

}  // namespace tira
