// The game's own small synthesiser: a sound recipe (layers of tones and noise with envelopes,
// pitch sweeps and filters) becomes mono PCM. The game ships recipes, never recorded audio.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tira {

constexpr int kSampleRate = 44100;

// A recipe that does not load: names the file, the place in it (a JSON pointer such as
// "/layers/2/wave") and what was expected there.
class RecipeError : public std::runtime_error {
public:
    RecipeError(std::string file, std::string where, std::string problem);
    std::string file, where, problem;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };
enum class SweepShape { Exponential, Linear };

struct Envelope {
    float attack = 0.005f;  // seconds from silence to full
    float decay = 0;        // seconds from full down to the sustain level
    float sustain = 1;      // level held until the note ends
    float release = 0.05f;  // seconds from the note's end to silence
};

struct Filter {
    FilterType type = FilterType::None;
    float cutoff = 1000;  // Hz at the start of each note
    float to = 0;         // Hz at the end of each note; 0 keeps `cutoff`
    float q = 0.707f;
};

// One sounding event of a layer, times in seconds from the start of the clip.
struct Note {
    float start = 0;
    float length = 0.1f;  // held, before the release
    float freq = 440;     // Hz; for noise the sample-and-hold rate, 0 = white
    float freqEnd = 440;
    float gain = 1;
};

struct SoundLayer {
    Wave wave = Wave::Sine;
    float gain = 1;
    float duty = 0.5f;  // square: fraction of the period spent high
    float drive = 0;    // soft clipping, 0 = clean
    SweepShape sweep = SweepShape::Exponential;
    float sweepTime = 0;     // seconds of the pitch and cutoff sweeps; 0 = the whole note
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // semitones
    Envelope envelope;
    Filter filter;
    std::vector<Note> notes;
};

struct SoundRecipe {
    std::string name;
    float duration = 0;  // seconds; 0 = until the last note has rung out
    bool loop = false;   // what rings past the end wraps round to the start
    float level = -3;    // peak in dB below full scale after mixing
    uint32_t seed = 1;   // noise
    std::vector<SoundLayer> layers;
};

// Reads a recipe from JSON text; `file` names it in errors. Throws RecipeError.
SoundRecipe ParseRecipe(std::string_view json, const std::string& file, std::string name);
// Reads `path`; the recipe is named after the file (without ".json"). Throws RecipeError.
SoundRecipe LoadRecipe(const std::string& path);

// Seconds of sound the recipe makes, without rendering it.
float RecipeDuration(const SoundRecipe& recipe);
// Mono samples in [-1, 1] at kSampleRate. The same recipe always gives the same samples.
std::vector<float> Render(const SoundRecipe& recipe);

// 16-bit mono WAV. False with a message in `error` when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate,
              std::string& error);

}  // namespace tira
