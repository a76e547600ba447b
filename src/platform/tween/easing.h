// Easing curves: map a tween's time fraction in [0, 1] to its progress (0 at the start, 1 at
// the end; back and elastic overshoot in between).
#pragma once

#include <cstdint>

namespace tira {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default of every tween that chooses none
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at time fraction t; t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

}  // namespace tira
