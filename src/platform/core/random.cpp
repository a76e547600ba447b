/*
 * Spreads a 64-bit seed over four words of state and steps them once per draw. Each Range call
 * takes at most one draw, so equal seeds and equal call order give equal results.
 */
#include "core/random.h"

namespace tira {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    // The set bit keeps the state from being all zero, from which the generator would return zeros
    // forever.
    s_[3] = uint32_t(b >> 32) | 1u;
}

// xoshiro128**
uint32_t Random::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::Range(float lo, float hi) {
    float u = float(NextU32() >> 8) / float((1u << 24) - 1);  // [0, 1] inclusive
    return lo + (hi - lo) * u;
}

int Random::Range(int lo, int hi) {
    // An empty range takes no draw and leaves the state as it was.
    if (hi <= lo) return lo;
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    // Scales the draw by multiplying and keeping the high half: for [1, 7) the span is 6, and a
    // draw of 2^31 gives 1 + 3 = 4. The 64-bit span cannot overflow, even from the lowest int to
    // the highest.
    return int(int64_t(lo) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

}  // namespace tira
