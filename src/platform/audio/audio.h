// Sound: clips, sources on scene objects, a mixer with a music and an effects group, and the
// system that plays them through SDL2_mixer, or silently (headless, or no sound device).
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/synth.h"
#include "core/engine.h"

namespace tira {

// A sound, as mono samples. A clip made from a recipe renders on first use, so headless runs
// that only record what is played never synthesise.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);
    AudioClip(std::string name, SoundRecipe recipe);
    AudioClip(AudioClip&&) = default;
    AudioClip& operator=(AudioClip&&) = default;

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }  // seconds
    int SampleRate() const { return rate_; }
    const std::vector<float>& Samples() const;
    bool Rendered() const { return !recipe_; }
    // Distinct for every clip made; the player caches converted sound by it.
    uint64_t Id() const { return id_; }
    // The clip played `cents` higher (lower when negative), in steps of a quarter semitone:
    // made once per step and kept, resampled from this one when first heard. Same name.
    const AudioClip& Pitched(float cents) const;
    // Makes the pitched copies of every step from `minCents` to `maxCents` now rather than at
    // their first play.
    void PreparePitches(float minCents, float maxCents) const;
    // The clip a pitched copy was made from; itself otherwise.
    const AudioClip& Base() const { return base_ ? *base_ : *this; }
    // How far a pitched copy is off its base (0 for the base).
    float Cents() const { return 1200.0f * std::log2(ratio_); }

private:
    std::string name_;
    int rate_;
    float length_;
    mutable std::vector<float> samples_;
    mutable std::unique_ptr<SoundRecipe> recipe_;  // until rendered
    uint64_t id_;
    const AudioClip* base_ = nullptr;  // a pitched copy: resampled from it
    float ratio_ = 1;
    mutable std::map<int, std::unique_ptr<AudioClip>> pitched_;
};

// The game's recipes, loaded by name from a folder ("coin" is `dir/coin.json`).
class SoundBank {
public:
    explicit SoundBank(std::string dir);
    const std::string& Dir() const { return dir_; }
    // Loads the clip once; throws RecipeError for a bad name or recipe. Stays valid while the
    // bank lives.
    const AudioClip& Get(std::string_view name);
    // Every `*.json` recipe in the folder, sorted by name.
    std::vector<std::string> Names() const;

private:
    std::string dir_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

enum class AudioGroup { Music, Effects };
const char* ToString(AudioGroup g);

class AudioSystem;

// Two groups with their levels in decibels, reached through named parameters:
// "MusicaVol" for the music and "SonidosEfectos" for the effects.
class AudioMixer {
public:
    static constexpr float kSilence = -60;  // dB; this and below is off
    // 0 dB -> 1, -60 dB and below -> 0, in between 10^(dB/20).
    static float DecibelsToGain(float dB);

    // False (and nothing changes) for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float dB);
    bool GetFloat(std::string_view name, float& dB) const;
    float Decibels(AudioGroup g) const { return dB_[int(g)]; }
    float Gain(AudioGroup g) const { return DecibelsToGain(dB_[int(g)]); }

private:
    friend class AudioSystem;
    float dB_[2] = {0, 0};
    AudioSystem* owner_ = nullptr;
};

// A sound source on a scene object. One clip of its own (`clip`, Play) and any number of
// overlapping one-shots (PlayOneShot); the volume scales both, also while they play.
class AudioSource : public Behaviour<AudioSource> {
public:
    const AudioClip* clip = nullptr;
    AudioGroup output = AudioGroup::Effects;
    bool loop = false;         // for `clip`: music
    bool playOnAwake = false;  // play `clip` whenever the source is enabled

    // Plays `clip` from the start, cutting the previous play of it; one-shots go on.
    void Play();
    // Plays `c` once over whatever else plays, `cents` higher or lower. With `maxVoices` > 0,
    // a play is dropped while that many of the same clip (at any pitch) still sound.
    void PlayOneShot(const AudioClip* c, float volumeScale = 1, float cents = 0, int maxVoices = 0);
    // Stops `clip` and every one-shot.
    void Stop();
    // Whether `clip` is playing.
    bool IsPlaying() const;

    float Volume() const { return volume_; }
    void SetVolume(float v);  // clamped to [0, 1]

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    AudioSystem* Player() const;
    float volume_ = 1;
    bool awake_ = false;
};

// One play request, as tests and tools read them.
struct PlayedClip {
    std::string clip;
    std::string source;  // the source's object name
    AudioGroup group = AudioGroup::Effects;
    bool oneShot = false;
    bool loop = false;
    float volume = 1;  // the source's volume times the one-shot's scale
    float gain = 1;    // the group's gain at the time
    float cents = 0;   // off the clip's own pitch
    uint64_t frame = 0;
};

enum class AudioMode {
    Headless,  // never opens a device or synthesises; plays are recorded
    Device,    // plays through the sound device, or silently when none can be opened
};

// Joins the engine when made and leaves it when destroyed; one per engine.
class AudioSystem : public System {
public:
    AudioSystem(Engine& engine, AudioMode mode);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // True when sound reaches a device.
    bool DeviceOpen() const;
    AudioMixer& Mixer() { return mixer_; }

    // The latest plays, oldest first (the log keeps the last kLogSize).
    static constexpr std::size_t kLogSize = 4096;
    const std::deque<PlayedClip>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    // Sounds playing now, over all sources or of one.
    int Voices() const { return int(voices_.size()); }
    int Voices(const AudioSource& s) const;
    bool IsPlaying(const AudioSource& s) const;

    // Renders and converts the clip now rather than at its first play (device mode only).
    void Preload(const AudioClip& clip);
    // Silences every sound where it is, and lets it go on (the application's background).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // Used by AudioSource.
    void Play(AudioSource& source, const AudioClip& clip, float scale, bool oneShot,
              int maxVoices = 0);
    // Voices of a clip (any pitch) sounding now.
    int Voices(const AudioClip& clip) const;
    void Stop(const AudioSource& source, bool oneShotsToo);
    void VolumeChanged(const AudioSource& source);

    void EndFrame() override;
    void ObjectDestroyed(GameObject& obj) override;

private:
    friend class AudioMixer;
    struct Device;
    struct Voice {
        const AudioSource* source;
        ObjectId object;
        AudioGroup group;
        bool oneShot, loop;
        float scale;
        uint64_t clip;     // the base clip's id
        double remaining;  // seconds, when no device keeps time
        int channel;       // -1 without a device
    };
    void GroupChanged(AudioGroup g);
    float Level(const Voice& v) const;
    void Halt(Voice& v);

    Engine& engine_;
    AudioMixer mixer_;
    std::unique_ptr<Device> device_;
    std::vector<Voice> voices_;
    std::deque<PlayedClip> played_;
    bool paused_ = false;
};

}  // namespace tira
