// Uniform random numbers from one seedable source, identical on every toolchain
// (the standard distributions are not).
#pragma once

#include <cstdint>

namespace tira {

class Random {
public:
    explicit Random(uint64_t seed = 0x7112ac15u) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // A float in [lo, hi], both ends included.
    float Range(float lo, float hi);
    // An int in [lo, hi); lo when the range is empty.
    int Range(int lo, int hi);

private:
    uint32_t s_[4] = {};
};

}  // namespace tira
