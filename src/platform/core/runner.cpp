/*
 * Drives the engine frame by frame with a constant time step and feeds it scripted input. The
 * shorthands turn a relative frame into an absolute one and queue an event; Step applies the
 * events due at the current frame count and then runs the frame, so input is in place before the
 * frame sees it. RunFor and RunUntil convert seconds to frames and rely on Step.
 */
#include "core/runner.h"

#include <algorithm>

namespace tira {

HeadlessRunner::HeadlessRunner(Engine& engine, float frameTime) : engine_(engine), dt_(frameTime) {
    engine_.app.headless = true;
}

void HeadlessRunner::ApplyScript() {
    const uint64_t f = engine_.time.frameCount;
    Input& in = engine_.input;
    // Events apply in the order they were scheduled.
    for (const auto& e : script_) {
        if (e.frame != f) continue;
        switch (e.kind) {
            case ScriptedInput::Kind::Press:
                in.PointerDown(e.position);
                break;
            case ScriptedInput::Kind::Move:
                in.PointerMove(e.position);
                break;
            case ScriptedInput::Kind::Release:
                in.PointerUp(e.position);
                break;
            case ScriptedInput::Kind::Wheel:
                in.Wheel(e.value);
                break;
            case ScriptedInput::Kind::FingerDown:
                in.FingerDown(e.finger, e.position);
                break;
            case ScriptedInput::Kind::FingerMove:
                in.FingerMove(e.finger, e.position);
                break;
            case ScriptedInput::Kind::FingerUp:
                in.FingerUp(e.finger, e.position);
                break;
            case ScriptedInput::Kind::Back:
                in.Back();
                break;
            case ScriptedInput::Kind::Key:
                in.Key(e.key);
                break;
        }
    }
    // Drops what was just applied along with anything dated earlier, so an event scheduled for a
    // frame already past is discarded without being applied.
    script_.erase(std::remove_if(script_.begin(), script_.end(),
                                 [f](const ScriptedInput& e) { return e.frame <= f; }),
                  script_.end());
}

void HeadlessRunner::Step(int frames) {
    // The quit flag is tested before every frame, so a request made during one frame stops the
    // rest of the batch.
    for (int i = 0; i < frames && !engine_.app.quitRequested; ++i) {
        ApplyScript();
        engine_.Frame(dt_);
    }
}

void HeadlessRunner::RunFor(float seconds) {
    // Rounds to the nearest whole frame: at 1/144 per frame, 0.1 seconds is 14.4 frames and runs
    // 14.
    int frames = int(seconds / dt_ + 0.5f);
    Step(frames);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    int frames = int(maxSeconds / dt_ + 0.5f);
    // The condition is tested before each frame and once more after the last, so a limit of zero
    // still tests it once. After a quit request Step does nothing, yet the loop goes on testing.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step(1);
    }
    return done();
}

namespace {
ScriptedInput Make(uint64_t frame, ScriptedInput::Kind k, Vector2 p, float v = 0, int finger = 0) {
    ScriptedInput s;
    s.frame = frame;
    s.kind = k;
    s.position = p;
    s.value = v;
    s.finger = finger;
    return s;
}
}  // namespace

// The count is resolved when this is called, not when the event fires: frames stepped between two
// calls shift the second one. With n = 0 the event is applied at the start of the next frame
// stepped.
void HeadlessRunner::PressAt(int n, Vector2 p) {
    Schedule(Make(engine_.time.frameCount + uint64_t(n), ScriptedInput::Kind::Press, p));
}
void HeadlessRunner::MoveAt(int n, Vector2 p) {
    Schedule(Make(engine_.time.frameCount + uint64_t(n), ScriptedInput::Kind::Move, p));
}
void HeadlessRunner::ReleaseAt(int n, Vector2 p) {
    Schedule(Make(engine_.time.frameCount + uint64_t(n), ScriptedInput::Kind::Release, p));
}
void HeadlessRunner::WheelAt(int n, float notches) {
    Schedule(Make(engine_.time.frameCount + uint64_t(n), ScriptedInput::Kind::Wheel, {}, notches));
}
void HeadlessRunner::KeyAt(int n, int key) {
    ScriptedInput s = Make(engine_.time.frameCount + uint64_t(n), ScriptedInput::Kind::Key, {});
    s.key = key;
    Schedule(s);
}
void HeadlessRunner::BackAt(int n) {
    Schedule(Make(engine_.time.frameCount + uint64_t(n), ScriptedInput::Kind::Back, {}));
}
void HeadlessRunner::FingerDownAt(int n, int finger, Vector2 p) {
    Schedule(
        Make(engine_.time.frameCount + uint64_t(n), ScriptedInput::Kind::FingerDown, p, 0, finger));
}
void HeadlessRunner::FingerMoveAt(int n, int finger, Vector2 p) {
    Schedule(
        Make(engine_.time.frameCount + uint64_t(n), ScriptedInput::Kind::FingerMove, p, 0, finger));
}
void HeadlessRunner::FingerUpAt(int n, int finger, Vector2 p) {
    Schedule(
        Make(engine_.time.frameCount + uint64_t(n), ScriptedInput::Kind::FingerUp, p, 0, finger));
}

// Both fingers go down at n, move on each of the next `frames` frames and lift one frame after the
// last move. With 4 frames the moves are at n+1 to n+4, at 0.25, 0.5, 0.75 and 1 of the way, and
// the lift is at n+5. With 0 frames there are no moves and no division.
void HeadlessRunner::PinchAt(int n, Vector2 a, Vector2 b, Vector2 a2, Vector2 b2, int frames) {
    FingerDownAt(n, 0, a);
    FingerDownAt(n, 1, b);
    for (int i = 1; i <= frames; ++i) {
        float t = float(i) / float(frames);
        FingerMoveAt(n + i, 0, a + (a2 - a) * t);
        FingerMoveAt(n + i, 1, b + (b2 - b) * t);
    }
    FingerUpAt(n + frames + 1, 0, a2);
    FingerUpAt(n + frames + 1, 1, b2);
}

}  // namespace tira
