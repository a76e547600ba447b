// The headless runner: the same frame loop at a fixed frame time, without a window or
// sound, as fast as the CPU allows, with scripted input.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/engine.h"

namespace tira {

struct ScriptedInput {
    enum class Kind { Press, Move, Release, Wheel, FingerDown, FingerMove, FingerUp, Back, Key };
    uint64_t frame = 0;
    Kind kind = Kind::Press;
    Vector2 position;
    float value = 0;  // wheel notches
    int finger = 0;
    int key = 0;  // SDL key code
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, float frameTime = 1.0f / 144.0f);

    Engine& engine() { return engine_; }
    float FrameTime() const { return dt_; }

    void Step(int frames = 1);
    // Runs frames covering `seconds` of real (unscaled) time.
    void RunFor(float seconds);
    // Steps until `done` holds or `maxSeconds` of real time passed; true if it held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);

    // Input at a frame counted from the engine's frame count (0 = the next frame to run
    // when given as `At(0, ...)` relative helpers below).
    void Schedule(ScriptedInput in) { script_.push_back(in); }
    // Shorthands relative to the next frame.
    void PressAt(int framesFromNow, Vector2 screen);
    void MoveAt(int framesFromNow, Vector2 screen);
    void ReleaseAt(int framesFromNow, Vector2 screen);
    void WheelAt(int framesFromNow, float notches);
    void KeyAt(int framesFromNow, int key);  // keys::Escape gives the back action too
    void BackAt(int framesFromNow);
    void FingerDownAt(int framesFromNow, int finger, Vector2 screen);
    void FingerMoveAt(int framesFromNow, int finger, Vector2 screen);
    void FingerUpAt(int framesFromNow, int finger, Vector2 screen);
    // A two-finger pinch: fingers start at a and b, end at a2 and b2, over `frames` frames.
    void PinchAt(int framesFromNow, Vector2 a, Vector2 b, Vector2 a2, Vector2 b2, int frames);

private:
    void ApplyScript();
    Engine& engine_;
    float dt_;
    std::vector<ScriptedInput> script_;
};

}  // namespace tira
