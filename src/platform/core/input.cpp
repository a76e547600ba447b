/*
 * Gathers the events fed between frames into what one frame reads. Down, up and back flags, wheel
 * movement and pressed keys build up until EndFrame clears them, while the held state, the pointer
 * position and the fingers still down carry over. One finger at a time also goes through the
 * pointer methods, so touch reads as the primary button.
 */
#include "core/input.h"

#include <SDL_keycode.h>

#include <algorithm>

namespace tira {

static_assert(keys::Escape == SDLK_ESCAPE && keys::AndroidBack == SDLK_AC_BACK);

bool Input::KeyPressed(int key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::Key(int key) {
    keys_.push_back(key);
    if (key == keys::Escape || key == keys::AndroidBack) back_ = true;
}

const Touch& Input::GetTouch(int i) const {
    static const Touch none{-1, {}, {}, TouchPhase::Ended};
    return i >= 0 && i < TouchCount() ? touches_[std::size_t(i)] : none;
}

void Input::PointerDown(Vector2 p) {
    pointer_ = p;
    // A repeated press while held raises no second down flag. A press and release between two
    // frames leave down_ and up_ both set with held_ false.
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

// Skips ended touches, so a finger id reused within the same frame gets an entry of its own beside
// the ended one.
Touch* Input::FindLive(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void Input::FingerDown(int id, Vector2 p) {
    if (FindLive(id)) return;
    touches_.push_back({id, p, {}, TouchPhase::Began});
    if (pointerFinger_ < 0) {
        pointerFinger_ = id;
        PointerDown(p);
    }
}

void Input::FingerMove(int id, Vector2 p) {
    Touch* t = FindLive(id);
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    // A touch that began this frame stays Began even if it moves, so its start is not lost;
    // deltaPosition still shows the movement.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (id == pointerFinger_) PointerMove(p);
}

void Input::FingerUp(int id, Vector2 p) {
    Touch* t = FindLive(id);
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    t->phase = TouchPhase::Ended;
    if (id == pointerFinger_) {
        // Fingers already down do not inherit the pointer; the next new finger takes it.
        pointerFinger_ = -1;
        PointerUp(p);
    }
}

void Input::EndFrame() {
    down_ = up_ = back_ = false;
    wheel_ = 0;
    keys_.clear();
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.deltaPosition = {};
        t.phase = TouchPhase::Stationary;
    }
}

}  // namespace tira
