/*
 * Turns a recipe into mono samples and writes samples out as WAV. Render adds each note of each
 * layer into one buffer, wraps or cuts the tail, removes DC, scales to the wanted peak and fades
 * the end of a one-shot. One noise generator runs through all the notes in order, so adding,
 * removing or reordering notes changes the noise of those after them. RecipeDuration gives the
 * same length that Render produces, without rendering.
 */
#include "audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace tira {

// The base class is built first, so the message copies the strings before the members take them.
// With an empty place the message is just "file: problem".
RecipeError::RecipeError(std::string f, std::string w, std::string p)
    : std::runtime_error(f + ": " + (w.empty() ? std::string() : w + ": ") + p),
      file(std::move(f)),
      where(std::move(w)),
      problem(std::move(p)) {}

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRate = float(kSampleRate);

// Small, fast and the same everywhere, so noise is part of the recipe.
struct Noise {
    uint32_t state;
    // A state of 0 would stay 0 through the shifts and xors for good, so seed 0 is swapped for a
    // fixed non-zero value.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// Softens the steps of square and saw waves so high notes do not alias into hiss.
float PolyBlep(float t, float dt) {
    // `t` is the phase since the step and `dt` the phase advance per sample. The correction rises
    // from 0 to 1 just before the wrap and from -1 to 0 just after it; elsewhere it is 0. With
    // `dt` 0 neither branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Changes the coefficients only; the stored inputs and outputs stay, so a cutoff can sweep
    // during a note. The limits keep the cutoff below half the sample rate (at most 19845 Hz) and
    // `q` away from a division by zero.
    void Set(FilterType type, float fc, float q) {
        fc = std::clamp(fc, 20.0f, 0.45f * kRate);
        q = std::max(q, 0.05f);
        float w = kTwoPi * fc / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        float a0 = 1 + alpha;
        switch (type) {
            case FilterType::Lowpass:
                b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
                break;
            case FilterType::Highpass:
                b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
                break;
            case FilterType::Bandpass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
            case FilterType::None:
                b0 = a0, b1 = b2 = 0;
                break;
        }
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    float Run(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The release falls from the level reached when the note ends, not from the sustain. With attack
// 0.1, held 0.05 and release 0.2, it starts at 0.5, and at t = 0.15 it is 0.5 * 0.25 = 0.125. A
// zero attack or decay skips its branch, and so its division.
float EnvelopeAt(const Envelope& e, float held, float t) {
    auto heldLevel = [&](float u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) {
            float k = 1 - u / e.decay;
            return e.sustain + (1 - e.sustain) * k * k;
        }
        return e.sustain;
    };
    if (t < held) return heldLevel(t);
    if (e.release <= 0) return 0.0f;
    float k = 1 - (t - held) / e.release;
    return k <= 0 ? 0.0f : heldLevel(held) * k * k;
}

float Sweep(SweepShape shape, float from, float to, float u) {
    if (from == to) return from;
    // Equal steps in pitch: halfway from 220 to 880 Hz is 440, where linear gives 550. A logarithm
    // needs positive ends, so others fall back to linear.
    if (shape == SweepShape::Linear || from <= 0 || to <= 0) return from + (to - from) * u;
    return from * std::exp2(std::log2(to / from) * u);
}

void RenderNote(const SoundLayer& layer, const Note& note, Noise& noise, std::vector<float>& out) {
    const Envelope& env = layer.envelope;
    const float total = note.length + std::max(env.release, 0.0f);
    const std::size_t first = std::size_t(std::lround(note.start * kRate));
    const std::size_t count = std::size_t(std::ceil(total * kRate));
    // The buffer may grow past the recipe's length; Render then wraps that tail or cuts it off.
    if (first + count > out.size()) out.resize(first + count, 0.0f);
    const float sweepTime = layer.sweepTime > 0 ? layer.sweepTime : total;
    const bool filtered = layer.filter.type != FilterType::None;
    const float cutoffEnd = layer.filter.to > 0 ? layer.filter.to : layer.filter.cutoff;
    const float drive = 1 + layer.drive, driveNorm = std::tanh(drive);
    Biquad filter;
    // Drawn for each note whatever its wave, so even a sine note moves the noise sequence on.
    float phase = 0, held = noise.Next();
    for (std::size_t i = 0; i < count; ++i) {
        const float t = float(i) / kRate;
        const float u = std::min(t / sweepTime, 1.0f);
        // The filter is set every 16 samples to save work; sample 0 is included, so it is ready
        // before its first Run.
        if (filtered && i % 16 == 0)
            filter.Set(layer.filter.type,
                       Sweep(SweepShape::Exponential, layer.filter.cutoff, cutoffEnd, u),
                       layer.filter.q);
        float f = Sweep(layer.sweep, note.freq, note.freqEnd, u);
        if (layer.vibratoDepth != 0)
            f *= std::exp2(layer.vibratoDepth / 12 * std::sin(kTwoPi * layer.vibratoRate * t));
        const float dt = std::min(f / kRate, 0.5f);
        float s = 0;
        switch (layer.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                s = 1 - 4 * std::fabs(phase - 0.5f);
                break;
            case Wave::Square: {
                float d = layer.duty;
                s = (phase < d ? 1.0f : -1.0f) + PolyBlep(phase, dt);
                // Moves the phase so that the falling edge at `d` lands on 0: with d = 0.25, phase
                // 0.3 becomes 0.05. The correction is subtracted because this step goes down.
                float p2 = phase + 1 - d;
                s -= PolyBlep(p2 - std::floor(p2), dt);
                break;
            }
            case Wave::Saw:
                s = 2 * phase - 1 - PolyBlep(phase, dt);
                break;
            case Wave::Noise:
                if (f <= 0) {
                    s = noise.Next();
                } else {
                    // A new value is drawn when the phase wraps: at 11025 Hz `dt` is 0.25, so each
                    // value lasts four samples.
                    if (phase + dt >= 1) held = noise.Next();
                    s = held;
                }
                break;
        }
        phase += dt;
        phase -= std::floor(phase);
        if (filtered) s = filter.Run(s);
        // Dividing by tanh(drive) keeps a full-scale input at full scale.
        if (layer.drive > 0) s = std::tanh(s * drive) / driveNorm;
        out[first + i] += s * EnvelopeAt(env, note.length, t) * layer.gain * note.gain;
    }
}

}  // namespace

// A loop leaves out the release, as Render wraps it round. A note at 1 s lasting 0.5 s with a
// release of 0.2 s makes 1.7 s, or 1.5 s looped.
float RecipeDuration(const SoundRecipe& r) {
    if (r.duration > 0) return r.duration;
    float end = 0;
    for (const auto& layer : r.layers)
        for (const auto& n : layer.notes)
            end = std::max(end, n.start + n.length + (r.loop ? 0 : layer.envelope.release));
    return end;
}

std::vector<float> Render(const SoundRecipe& r) {
    const std::size_t length = std::size_t(std::lround(RecipeDuration(r) * kRate));
    std::vector<float> out(length, 0.0f);
    Noise noise(r.seed);
    for (const auto& layer : r.layers)
        for (const auto& n : layer.notes) RenderNote(layer, n, noise, out);
    if (r.loop && length > 0) {
        // Tails that ring past the end sound again at the start, so the loop has no seam.
        for (std::size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
    }
    out.resize(length);
    // Asymmetric envelopes leave a little DC, which wastes headroom and thumps at the ends.
    // A loop runs the blocker round twice so its start follows on from its end.
    float x1 = 0, y1 = 0;
    for (int pass = (r.loop ? 0 : 1); pass < 2; ++pass)
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float y = out[i] - x1 + 0.9985f * y1;
            x1 = out[i], y1 = y;
            if (pass == 1) out[i] = y;
        }
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // Silence has no peak to divide by and is left alone. A level of -3 dB puts the peak near
    // 0.708; one above 0 is clipped by the clamp.
    if (peak > 0) {
        const float scale = std::pow(10.0f, r.level / 20) / peak;
        for (float& s : out) s = std::clamp(s * scale, -1.0f, 1.0f);
    }
    if (!r.loop) {
        // A cut-off recipe ends in a short fade rather than a click.
        const std::size_t fade = std::min<std::size_t>(out.size(), kSampleRate / 500);
        for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / float(fade);
    }
    return out;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate,
              std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    auto u32 = [&](uint32_t v) {
        unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // integer PCM
    u16(1);  // mono
    u32(uint32_t(sampleRate));
    u32(uint32_t(sampleRate) * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    bool ok = std::ferror(f) == 0;
    // fclose flushes what is still buffered, so a full disk may only show here. It stands first in
    // the condition so that the file is closed even after an earlier error.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace tira
