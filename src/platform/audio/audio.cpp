/*
 * Plays clips from scene objects through SDL_mixer, or merely logs and times them when no device
 * is open. A source picks a clip, pitched if asked, and hands it to the engine's player, which
 * logs the request, converts the samples once per clip id and tracks the sound as a voice. Voices
 * hold raw source pointers, so they go when the source stops or its object is destroyed; EndFrame
 * clears the finished ones. Volume and group changes are pushed at once to voices on a channel.
 * Clips render lazily inside const methods, without locking.
 */
#include "audio/audio.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "core/log.h"

namespace tira {

namespace {
uint64_t g_nextClipId = 1;
constexpr int kChannels = 32;
}  // namespace

// Clips.

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      rate_(sampleRate > 0 ? sampleRate : kSampleRate),
      length_(float(samples.size()) / float(rate_)),
      samples_(std::move(samples)),
      id_(g_nextClipId++) {}

// The length comes from the recipe alone, so a silent player can time the clip without rendering
// it. `length_` is declared before `recipe_`, so the recipe is measured before it is moved away.
AudioClip::AudioClip(std::string name, SoundRecipe recipe)
    : name_(std::move(name)),
      rate_(kSampleRate),
      length_(RecipeDuration(recipe)),
      recipe_(std::make_unique<SoundRecipe>(std::move(recipe))),
      id_(g_nextClipId++) {}

// A recipe is rendered once and then dropped, which is what Rendered() reports. A pitched copy has
// no recipe and fills itself from its base: at ratio 2, 1000 base samples become 500, and sample
// 10 reads base sample 20. An empty base gives n = 0, so the `size() - 1` below is not reached.
const std::vector<float>& AudioClip::Samples() const {
    if (recipe_) {
        samples_ = Render(*recipe_);
        recipe_.reset();
    }
    if (base_ && samples_.empty()) {
        // Linear resampling: read the base `ratio_` samples further per sample.
        const std::vector<float>& from = base_->Samples();
        const std::size_t n = std::size_t(double(from.size()) / double(ratio_));
        samples_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double x = double(i) * double(ratio_);
            const std::size_t k = std::size_t(x);
            const float f = float(x - double(k));
            const float a = from[std::min(k, from.size() - 1)];
            const float b = from[std::min(k + 1, from.size() - 1)];
            samples_[i] = a + (b - a) * f;
        }
    }
    return samples_;
}

// Rounds to the nearest 25 cents: 60 cents is step 2, so 50 cents and a ratio of about 1.029.
// Asking a pitched copy goes back to its base, so cents do not add up: +50 asked of a +100 copy
// gives +50. The map owns the copies through pointers, so references stay good as steps are added.
const AudioClip& AudioClip::Pitched(float cents) const {
    if (base_) return base_->Pitched(cents);
    const int step = int(std::lround(cents / 25.0f));
    if (step == 0) return *this;
    auto& slot = pitched_[step];
    if (!slot) {
        const float ratio = std::exp2(float(step) * 25.0f / 1200.0f);
        slot.reset(new AudioClip(name_, std::vector<float>(), rate_));
        // The copy keeps a plain pointer to this clip, which must therefore stay at its address
        // while the copy is in use.
        slot->base_ = this;
        slot->ratio_ = ratio;
        // The constructor saw no samples and set the length to 0; the true one is worked out here
        // without resampling.
        slot->length_ = length_ / ratio;
    }
    return *slot;
}

// Creates only the copy objects; their samples still wait for the first Samples() call. From -50
// to 60 cents the steps run from -2 to 2, and step 0 is the clip itself.
void AudioClip::PreparePitches(float minCents, float maxCents) const {
    for (long step = std::lround(minCents / 25.0f); step <= std::lround(maxCents / 25.0f); ++step)
        Pitched(float(step) * 25.0f);
}

SoundBank::SoundBank(std::string dir) : dir_(std::move(dir)) {}

const AudioClip& SoundBank::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return *it->second;
    const std::string path = dir_ + "/" + std::string(name) + ".json";
    // The name becomes part of a path, so separators and dots are refused; "index" is refused here
    // just as Names() skips it.
    bool plain =
        !name.empty() && name != "index" && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
    if (!plain)
        throw RecipeError(path, "",
                          "not a sound name (lower-case letters, digits and _, not \"index\")");
    // This may throw, and nothing has been stored yet, so a failed name is tried afresh on the
    // next call.
    SoundRecipe recipe = LoadRecipe(path);
    auto clip = std::make_unique<AudioClip>(std::string(name), std::move(recipe));
    const AudioClip& ref = *clip;
    clips_.emplace(std::string(name), std::move(clip));
    return ref;
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception, and the list comes back empty.
    for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
        if (e.path().extension() != ".json" || e.path().stem() == "index") continue;
        names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The mixer.

const char* ToString(AudioGroup g) {
    return g == AudioGroup::Music ? "music" : "effects";
}

namespace {
bool GroupOf(std::string_view parameter, AudioGroup& g) {
    if (parameter == "MusicaVol")
        g = AudioGroup::Music;
    else if (parameter == "SonidosEfectos")
        g = AudioGroup::Effects;
    else
        return false;
    return true;
}
}  // namespace

float AudioMixer::DecibelsToGain(float dB) {
    // Written as a negated test so that NaN also ends up silent. Above, -20 dB gives 0.1, and the
    // cap of 20 dB holds the gain to 10.
    if (!(dB > kSilence)) return 0;
    return std::pow(10.0f, std::min(dB, 20.0f) / 20);
}

// Infinities are refused along with NaN, so a group is switched off with kSilence or less, not
// with minus infinity. The level is stored before the owner is told, because GroupChanged reads it
// back through Gain().
bool AudioMixer::SetFloat(std::string_view name, float dB) {
    AudioGroup g;
    if (!GroupOf(name, g) || !std::isfinite(dB)) {
        log::Warn("audio mixer: cannot set \"%.*s\" to %g", int(name.size()), name.data(),
                  double(dB));
        return false;
    }
    dB_[int(g)] = dB;
    if (owner_) owner_->GroupChanged(g);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& dB) const {
    AudioGroup g;
    if (!GroupOf(name, g)) return false;
    dB = dB_[int(g)];
    return true;
}

// Sources.

AudioSystem* AudioSource::Player() const {
    return engine().GetSystem<AudioSystem>();
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    if (auto* p = Player()) p->Play(*this, *clip, 1, false);
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale, float cents, int maxVoices) {
    if (!c || !IsActiveAndEnabled()) return;
    // Negative and NaN scales become 0; such a play is still logged and can still take up a voice.
    if (!(volumeScale > 0)) volumeScale = 0;
    // `cents == cents` is false for NaN, which then plays at the clip's own pitch.
    const AudioClip& clip = cents == cents && cents != 0 ? c->Pitched(cents) : *c;
    if (auto* p = Player()) p->Play(*this, clip, std::min(volumeScale, 1.0f), true, maxVoices);
}

void AudioSource::Stop() {
    if (auto* p = Player()) p->Stop(*this, true);
}

bool AudioSource::IsPlaying() const {
    auto* p = Player();
    return p && p->IsPlaying(*this);
}

void AudioSource::SetVolume(float v) {
    // NaN would pass through std::clamp, so it is dropped here and the old volume stays.
    if (!(v == v)) return;
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (auto* p = Player()) p->VolumeChanged(*this);
}

void AudioSource::OnEnable() {
    // Fields are set after the component is added, so the first play waits for Start.
    if (playOnAwake && awake_) Play();
}

// From here on, enabling the source again replays the clip. The IsPlaying test keeps a play that
// was begun before Start from being cut and restarted.
void AudioSource::Start() {
    awake_ = true;
    if (playOnAwake && !IsPlaying()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// The player.

struct AudioSystem::Device {
    bool open = false;
    int freq = kSampleRate, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The chunk points into `pcm` without copying it, so the vector must not change or go away
    // while the chunk is in use. Map entries keep their address when others are added.
    struct Converted {
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<uint64_t, Converted> chunks;

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (auto it = chunks.find(clip.Id()); it != chunks.end()) return it->second.chunk;
        // The entry is made before the conversion, so a clip that fails keeps a null chunk and is
        // neither converted nor warned about again.
        Converted& c = chunks[clip.Id()];
        const std::vector<float>& samples = clip.Samples();
        if (samples.empty()) return nullptr;
        SDL_AudioCVT cvt;
        int need = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.SampleRate(), format,
                                     Uint8(channels), freq);
        if (need < 0) {
            log::Warn("audio: cannot convert clip %s: %s", clip.Name().c_str(), SDL_GetError());
            return nullptr;
        }
        cvt.len = int(samples.size() * sizeof(float));
        // SDL converts in place, so the buffer needs room for the largest stage, `len * len_mult`,
        // and not just for the input.
        c.pcm.resize(std::size_t(cvt.len) * std::size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(c.pcm.data(), samples.data(), std::size_t(cvt.len));
        cvt.buf = c.pcm.data();
        if (need == 1 && SDL_ConvertAudio(&cvt) != 0) {
            log::Warn("audio: cannot convert clip %s: %s", clip.Name().c_str(), SDL_GetError());
            c.pcm.clear();
            return nullptr;
        }
        // Without a conversion (`need` is 0) the copied bytes already fit the device. The trim
        // comes before the chunk is made, as the chunk takes both pointer and size.
        c.pcm.resize(std::size_t(need == 1 ? cvt.len_cvt : cvt.len));
        c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), Uint32(c.pcm.size()));
        return c.chunk;
    }
};

namespace {
// SDL_mixer's device is one per process.
AudioSystem* g_deviceOwner = nullptr;
}  // namespace

// Joins the engine before any early return, so a silent player also gets EndFrame and
// ObjectDestroyed. When opening fails, `device_` exists but stays closed, and DeviceOpen() sends
// plays down the silent path.
AudioSystem::AudioSystem(Engine& engine, AudioMode mode) : engine_(engine) {
    mixer_.owner_ = this;
    engine_.AddSystem(this);
    if (mode != AudioMode::Device) return;
    device_ = std::make_unique<Device>();
    std::string why;
    if (g_deviceOwner) {
        why = "another player holds it";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!why.empty()) {
        log::Warn("audio: no sound device (%s); the game plays silently", why.c_str());
        return;
    }
    g_deviceOwner = this;
    device_->open = true;
    Mix_AllocateChannels(kChannels);
    // ChunkFor converts to the values read here, so they must be known before the first clip is
    // converted.
    Mix_QuerySpec(&device_->freq, &device_->format, &device_->channels);
    log::Info("audio: %s, %d Hz, %d channels", SDL_GetCurrentAudioDriver(), device_->freq,
              device_->channels);
}

AudioSystem::~AudioSystem() {
    if (DeviceOpen()) {
        // Channels are halted before their chunks are freed, and the PCM behind the chunks lives
        // until `device_` is destroyed after this body.
        Mix_HaltChannel(-1);
        for (auto& [id, c] : device_->chunks)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceOwner = nullptr;
    }
    // The engine may already be gone when the player outlives it.
    if (Engine::HasCurrent() && &Engine::Current() == &engine_) engine_.RemoveSystem(this);
}

bool AudioSystem::DeviceOpen() const {
    return device_ && device_->open;
}

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
#ifdef __EMSCRIPTEN__
    // The page's audio context runs on its own thread: stop it, so no sound and no work goes
    // on; the page resumes it after a gesture only while this is false.
    EM_ASM(
        {
            Module.tiraAudioPaused = $0;
            var ctx = Module.SDL2 && Module.SDL2.audioContext;
            if (!ctx) return;
            ($0 ? ctx.suspend() : ctx.resume()).catch(function(){});
        },
        paused);
#endif
    if (!DeviceOpen()) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void AudioSystem::Preload(const AudioClip& clip) {
    if (DeviceOpen()) device_->ChunkFor(clip);
}

// The product is clamped because a group may boost: volume 0.5 with a gain of 10 stays at 1.
// Volume 0.5 at -20 dB gives 0.05, which is 6 of SDL_mixer's 128 steps.
float AudioSystem::Level(const Voice& v) const {
    return std::clamp(v.source->Volume() * v.scale * mixer_.Gain(v.group), 0.0f, 1.0f);
}

// The test matters: -1 means every channel to Mix_HaltChannel, so halting a voice without one
// would silence the whole game.
void AudioSystem::Halt(Voice& v) {
    if (v.channel >= 0) Mix_HaltChannel(v.channel);
    v.channel = -1;
}

int AudioSystem::Voices(const AudioClip& clip) const {
    const uint64_t id = clip.Base().Id();
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.clip == id; }));
}

void AudioSystem::Play(AudioSource& source, const AudioClip& clip, float scale, bool oneShot,
                       int maxVoices) {
    // Checked first, so a play over the cap is not logged and cuts nothing.
    if (maxVoices > 0 && Voices(clip) >= maxVoices) return;
    if (!oneShot) Stop(source, false);
    PlayedClip rec;
    rec.clip = clip.Name();
    rec.source = source.gameObject().name;
    rec.group = source.output;
    rec.oneShot = oneShot;
    rec.loop = !oneShot && source.loop;
    rec.volume = source.Volume() * scale;
    rec.gain = mixer_.Gain(source.output);
    rec.cents = clip.Cents();
    rec.frame = engine_.time.frameCount;
    // Logging comes before the device is tried, so a play dropped for want of a channel is still
    // in the log.
    if (played_.size() >= kLogSize) played_.pop_front();
    played_.push_back(std::move(rec));

    Voice v{&source,          source.gameObject().Id(), source.output,
            oneShot,          !oneShot && source.loop,  scale,
            clip.Base().Id(), double(clip.Length()),    -1};
    if (DeviceOpen()) {
        Mix_Chunk* chunk = device_->ChunkFor(clip);
        // A clip without a chunk leaves the same way as a full mixer: no voice is kept.
        int ch = chunk ? Mix_GroupAvailable(-1) : -1;
        if (ch < 0) return;  // every channel busy: this one is dropped
        // A channel that fell silent since the last frame is free again.
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                     [ch](const Voice& o) { return o.channel == ch; }),
                      voices_.end());
        // The level goes on before the sound starts, so it never blares for a moment.
        Mix_Volume(ch, int(std::lround(Level(v) * MIX_MAX_VOLUME)));
        if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) return;
        v.channel = ch;
    } else if (v.remaining <= 0 && !v.loop) {
        // Without a device, a clip of no length is over at once; a loop is kept whatever its
        // length.
        return;
    }
    voices_.push_back(v);
}

// A null source only marks voices for the erase below. No such voice may outlast this method,
// since Level() reads through the pointer.
void AudioSystem::Stop(const AudioSource& source, bool oneShotsToo) {
    for (auto& v : voices_)
        if (v.source == &source && (oneShotsToo || !v.oneShot)) {
            Halt(v);
            v.source = nullptr;
        }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.source; }),
        voices_.end());
}

void AudioSystem::VolumeChanged(const AudioSource& source) {
    for (auto& v : voices_)
        if (v.source == &source && v.channel >= 0)
            Mix_Volume(v.channel, int(std::lround(Level(v) * MIX_MAX_VOLUME)));
}

// A voice keeps the group it started in, so changing a source's `output` affects later plays only.
void AudioSystem::GroupChanged(AudioGroup g) {
    for (auto& v : voices_)
        if (v.group == g && v.channel >= 0)
            Mix_Volume(v.channel, int(std::lround(Level(v) * MIX_MAX_VOLUME)));
}

int AudioSystem::Voices(const AudioSource& s) const {
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.source == &s; }));
}

bool AudioSystem::IsPlaying(const AudioSource& s) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &s && !v.oneShot; });
}

void AudioSystem::EndFrame() {
    const double dt = engine_.time.unscaledDeltaTime;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](Voice& v) {
                                     if (v.channel >= 0) return Mix_Playing(v.channel) == 0;
                                     if (v.loop) return false;
                                     v.remaining -= dt;
                                     return v.remaining <= 1e-9;
                                 }),
                  voices_.end());
}

// Matches by object id, so it clears the voices of all sources on the object, one-shots included,
// before Level() could read a source that is gone.
void AudioSystem::ObjectDestroyed(GameObject& obj) {
    for (auto& v : voices_)
        if (v.object == obj.Id()) {
            Halt(v);
            v.source = nullptr;
        }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.source; }),
        voices_.end());
}

}  // namespace tira
