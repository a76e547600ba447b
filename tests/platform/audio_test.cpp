/*
 * Tests sound from the decibel curve up to the shipped recipes. Recipe text is parsed into a
 * SoundRecipe and rendered to samples, which are then measured by sign changes, RMS and peak
 * instead of being compared with stored audio. Playback tests mostly use flat clips of known
 * length, so the number of voices left after a given time can be worked out by hand. They share a
 * fixture with an engine and a headless runner, and each creates its AudioSystem before any source
 * plays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/storage/paths.h"
#include "platform/core/runner.h"

using namespace tira;

namespace {

// A clip of a plain level, `seconds` long.
AudioClip Flat(const char* name, float seconds) {
    // The sample count is cut to a whole number. Playback tests depend on the length alone; the
    // level just has to be something other than silence.
    return AudioClip(name, std::vector<float>(std::size_t(seconds * kSampleRate), 0.25f));
}

// The JSON has to be valid here: a RecipeError thrown by ParseRecipe is not caught and fails the
// calling test.
SoundRecipe Recipe(const std::string& json) {
    return ParseRecipe(json, "test.json", "test");
}

// Sign changes in [from, to) seconds: about twice the frequency times the time.
int Crossings(const std::vector<float>& s, float from, float to) {
    int n = 0;
    // Starts one sample in because each sample is compared with its predecessor. A window reaching
    // past the end of the clip is cut short by the second bound. Zero counts as positive, so
    // silence gives no crossings.
    for (std::size_t i = std::size_t(from * kSampleRate) + 1;
         i < std::size_t(to * kSampleRate) && i < s.size(); ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// Unlike Crossings this does not check the end of the clip: the window must lie inside it and hold
// at least one sample, or the division has no count to work with.
float Rms(const std::vector<float>& s, float from, float to) {
    double sum = 0;
    std::size_t a = std::size_t(from * kSampleRate), b = std::size_t(to * kSampleRate);
    for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * double(s[i]);
    return float(std::sqrt(sum / double(b - a)));
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // had_ keeps a variable that was set but empty apart from one that was not set at all.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    // A variable that did not exist before is removed, not left behind as an empty one.
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class AudioTest : public ::testing::Test {
protected:
    // The name goes to the game object, and it is what a PlayedClip later reports as its source.
    AudioSource* Source(const char* name, AudioGroup group = AudioGroup::Effects) {
        auto* s = engine.Create(name)->AddComponent<AudioSource>();
        s->output = group;
        return s;
    }
    // Declared before the runner, which holds on to it: members are built in this order and
    // destroyed in reverse. An AudioSystem local to a test body is gone before either.
    Engine engine;
    HeadlessRunner runner{engine};
};

TEST(AudioMixer, DecibelsMapToGain) {
    // Gain is 10^(dB/20), so -20 gives 0.1, but from -60 down it is cut to exactly 0. The -59.9
    // row shows the cut is not earlier: 0.00101 is ten times the tolerance away from 0.
    const struct {
        float dB, gain;
    } table[] = {{0, 1}, {-6, 0.5012f}, {-20, 0.1f}, {-59.9f, 0.00101f}, {-60, 0}, {-80, 0}};
    for (auto row : table)
        EXPECT_NEAR(AudioMixer::DecibelsToGain(row.dB), row.gain, 1e-4f) << row.dB;

    AudioMixer m;
    EXPECT_TRUE(m.SetFloat("MusicaVol", -6));
    EXPECT_TRUE(m.SetFloat("SonidosEfectos", -60));
    EXPECT_NEAR(m.Gain(AudioGroup::Music), 0.5012f, 1e-4f);
    EXPECT_EQ(m.Gain(AudioGroup::Effects), 0);
    // Unknown names and non-numbers change nothing.
    log::Capture quiet;
    // "Musica" is the key of the stored preference in the menu tests; the mixer's own parameter is
    // "MusicaVol".
    EXPECT_FALSE(m.SetFloat("Musica", 0));
    EXPECT_FALSE(m.SetFloat("MusicaVol", NAN));
    // Starts at a value the mixer was never given, so reading -6 proves both that GetFloat wrote
    // it and that the NAN did not.
    float dB = 1;
    EXPECT_TRUE(m.GetFloat("MusicaVol", dB));
    EXPECT_EQ(dB, -6);
    EXPECT_FALSE(m.GetFloat("nope", dB));
}

TEST_F(AudioTest, HeadlessRecordsPlaysWithoutSynthesising) {
    AudioSystem audio(engine, AudioMode::Headless);
    SoundBank bank(paths::AssetsDir() + "/sounds");
    const AudioClip& coin = bank.Get("coin");
    AudioSource* fx = Source("fx");
    // Set before the play, because the record holds the gain of that moment. Volume and group gain
    // are recorded apart: 0.5 and 0.5012, not their product.
    audio.Mixer().SetFloat("SonidosEfectos", -6);
    fx->SetVolume(0.5f);
    fx->PlayOneShot(&coin);
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_FALSE(coin.Rendered());
    ASSERT_EQ(audio.Played().size(), 1u);
    const PlayedClip& p = audio.Played()[0];
    EXPECT_EQ(p.clip, "coin");
    EXPECT_EQ(p.source, "fx");
    EXPECT_TRUE(p.oneShot);
    EXPECT_EQ(p.volume, 0.5f);
    EXPECT_NEAR(p.gain, 0.5012f, 1e-4f);
    // A source that is off, or no clip, plays nothing.
    fx->PlayOneShot(nullptr);
    fx->gameObject().SetActive(false);
    fx->PlayOneShot(&coin);
    EXPECT_EQ(audio.Played().size(), 1u);
}

TEST_F(AudioTest, OneShotsOverlapAndPlayRestarts) {
    AudioSystem audio(engine, AudioMode::Headless);
    AudioClip shot = Flat("shot", 0.3f), music = Flat("music", 0.5f);
    AudioSource* fx = Source("fx");
    // The first shot runs from 0 to 0.3 s, the second from 0.1 to 0.4 s. The counts are taken at
    // 0.1, 0.35 and 0.45 s, giving 2, 1 and 0.
    fx->PlayOneShot(&shot);
    runner.RunFor(0.1f);
    fx->PlayOneShot(&shot);
    EXPECT_EQ(audio.Voices(*fx), 2);
    runner.RunFor(0.25f);  // the first has ended, the second not yet
    EXPECT_EQ(audio.Voices(*fx), 1);
    runner.RunFor(0.1f);
    EXPECT_EQ(audio.Voices(*fx), 0);

    // Play cuts its own previous play but not the one-shots; a looping clip goes on.
    AudioSource* bg = Source("bg", AudioGroup::Music);
    bg->clip = &music;
    bg->loop = true;
    bg->PlayOneShot(&shot);
    bg->Play();
    bg->Play();
    // One voice for the one-shot and one for the second Play; if Play stacked like a one-shot
    // there would be three.
    EXPECT_EQ(audio.Voices(*bg), 2);
    // Long enough for the 0.3 s shot to end and for the 0.5 s music to have ended too, were it not
    // looping.
    runner.RunFor(2);
    EXPECT_TRUE(bg->IsPlaying());
    EXPECT_EQ(audio.Voices(*bg), 1);
    bg->Stop();
    EXPECT_FALSE(bg->IsPlaying());
    EXPECT_EQ(audio.Played().back().group, AudioGroup::Music);
    EXPECT_TRUE(audio.Played().back().loop);

    // A destroyed or disabled source falls silent.
    bg->Play();
    fx->PlayOneShot(&shot);
    fx->gameObject().SetActive(false);
    engine.Destroy(&bg->gameObject());
    runner.Step();
    // Counts the voices of all sources, since bg may no longer be used once its object is
    // destroyed.
    EXPECT_EQ(audio.Voices(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheSourceAndVolumeIsClamped) {
    AudioSystem audio(engine, AudioMode::Headless);
    AudioClip music = Flat("music", 1);
    AudioSource* bg = Source("bg", AudioGroup::Music);
    bg->clip = &music;
    bg->loop = bg->playOnAwake = true;
    EXPECT_FALSE(bg->IsPlaying());
    // playOnAwake acts on the first frame, which leaves time to set the clip and loop after the
    // component is added.
    runner.Step();
    EXPECT_TRUE(bg->IsPlaying());
    bg->gameObject().SetActive(false);
    EXPECT_FALSE(bg->IsPlaying());
    // Switching the object back on starts the clip again at once, without a frame step. That is
    // the second of the two recorded plays.
    bg->gameObject().SetActive(true);
    EXPECT_TRUE(bg->IsPlaying());
    EXPECT_EQ(audio.Played().size(), 2u);
    // NAN compares false with every bound, so it needs a defined result of its own: full volume.
    for (auto [in, out] : {std::pair{0.3f, 0.3f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 1.0f}}) {
        bg->SetVolume(in);
        EXPECT_EQ(bg->Volume(), out) << in;
    }
}

TEST_F(AudioTest, DeviceOverlapsOneShotsOnTheMixer) {
    AudioSystem audio(engine, AudioMode::Device);  // SDL_AUDIODRIVER=dummy in tests
    ASSERT_TRUE(audio.DeviceOpen());
    // Twenty seconds is far longer than the test takes, so neither one-shot can end by itself
    // before it is counted.
    AudioClip longer = Flat("long", 20), music = Flat("music", 1);
    AudioSource* fx = Source("fx");
    fx->PlayOneShot(&longer);
    fx->PlayOneShot(&longer);
    AudioSource* bg = Source("bg", AudioGroup::Music);
    bg->clip = &music;
    bg->loop = true;
    bg->Play();
    runner.Step();
    EXPECT_EQ(audio.Voices(*fx), 2);
    EXPECT_TRUE(bg->IsPlaying());
    // Levels change while they play; silence is not stopping.
    bg->SetVolume(0.3f);
    audio.Mixer().SetFloat("MusicaVol", -60);
    runner.Step();
    EXPECT_TRUE(bg->IsPlaying());
    fx->Stop();
    // Stop ends the one-shots as well, where Play leaves them sounding.
    EXPECT_EQ(audio.Voices(*fx), 0);
    // A recipe clip is rendered when it is first needed.
    SoundBank bank(paths::AssetsDir() + "/sounds");
    const AudioClip& click = bank.Get("ui_click");
    audio.Preload(click);
    EXPECT_TRUE(click.Rendered());
}

TEST_F(AudioTest, MachineWithoutSoundPlaysSilentlyAndSaysSoOnce) {
    // Must come before the AudioSystem, which opens the device when it is created. Being declared
    // first, it also restores the variable last.
    ScopedEnv env("SDL_AUDIODRIVER", "no_such_driver");
    log::Capture logged;
    AudioSystem audio(engine, AudioMode::Device);
    EXPECT_FALSE(audio.DeviceOpen());
    AudioClip shot = Flat("shot", 0.2f);
    AudioSource* fx = Source("fx");
    for (int i = 0; i < 3; ++i) {
        fx->PlayOneShot(&shot);
        runner.Step();
    }
    audio.Mixer().SetFloat("SonidosEfectos", -10);
    EXPECT_EQ(audio.Played().size(), 3u);
    // Voices are counted by clip length even with no device: three frames take less than 0.2 s, so
    // none has ended.
    EXPECT_EQ(audio.Voices(*fx), 3);
    int lines = 0;
    // Each matching line adds one. Three plays and a mixer change must still leave a single
    // message.
    for (const auto& l : logged.lines) lines += l.find("plays silently") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(SoundRecipe, RendersPitchLevelEnvelopeAndFilter) {
    // A4 held 0.5 s: its length, level and pitch.
    auto a4 = Render(Recipe(
        R"({"level": -6, "layers": [{"wave": "sine", "note": "A4", "length": 0.5,
            "envelope": {"attack": 0.01, "release": 0.1}}]})"));
    // The release comes after the held length: 0.5 + 0.1 s.
    EXPECT_EQ(a4.size(), std::size_t(0.6 * kSampleRate));
    float peak = 0;
    for (float s : a4) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.501f, 0.002f);
    // The window lies inside the held part; 440 Hz for 0.3 s makes 264 sign changes.
    EXPECT_NEAR(Crossings(a4, 0.1f, 0.4f), 2 * 440 * 0.3, 3);
    EXPECT_LT(Rms(a4, 0.59f, 0.6f), 0.01f);  // released

    // A sweep rises; an attack swells.
    auto sweep = Render(Recipe(
        R"({"layers": [{"wave": "square", "freq": 200, "to": 800, "sweep": "linear",
            "length": 1, "envelope": {"attack": 0.3, "release": 0}}]})"));
    // A linear sweep goes from 200 to 260 Hz in its first tenth of a second, 230 on average, so
    // about 46 crossings. The last tenth averages 770 Hz, about 154.
    EXPECT_NEAR(Crossings(sweep, 0, 0.1f), 2 * 230 * 0.1, 6);
    EXPECT_NEAR(Crossings(sweep, 0.9f, 1), 2 * 770 * 0.1, 6);
    // A square wave's RMS follows its envelope directly, so this compares the start of the attack
    // with the level after it.
    EXPECT_LT(Rms(sweep, 0, 0.05f), 0.3f * Rms(sweep, 0.4f, 0.5f));

    // A low-pass takes the hiss out of noise.
    auto white = Render(Recipe(R"({"layers": [{"wave": "noise", "length": 0.5}]})"));
    auto dark = Render(Recipe(R"({"layers": [{"wave": "noise", "length": 0.5,
        "filter": {"type": "lowpass", "cutoff": 300}}]})"));
    EXPECT_LT(Crossings(dark, 0, 0.5f), Crossings(white, 0, 0.5f) / 10);
}

TEST(SoundRecipe, NotesRepeatsAndLoops) {
    // Four steps of 0.25 s; a rest; a chord sounds both its notes.
    SoundRecipe r = Recipe(
        R"({"layers": [{"wave": "sine", "notes": "C4 . C4+G4:2", "step": 0.25, "legato": 0.5,
            "repeat": {"count": 2, "every": 1, "pitch": 12}}]})");
    // Each pass holds three notes, C4 and the two of the chord, as the rest takes time but adds no
    // note. Two passes make six.
    ASSERT_EQ(r.layers[0].notes.size(), 6u);
    // The chord starts after two steps, at 0.5 s. It spans two steps, 0.5 s, and legato 0.5 halves
    // that to 0.25 s.
    EXPECT_EQ(r.layers[0].notes[1].start, 0.5f);
    EXPECT_EQ(r.layers[0].notes[1].length, 0.25f);
    // Index 3 is the first note of the second pass; 12 semitones double its frequency.
    EXPECT_NEAR(r.layers[0].notes[3].freq, 2 * 261.63f, 0.05f);  // repeated an octave up
    EXPECT_NEAR(r.layers[0].notes[5].start, 1.5f, 1e-6f);

    // A loop is as long as it says, and a note ringing past the end sounds at the start.
    auto loop = Render(Recipe(
        R"({"loop": true, "duration": 1, "layers": [{"wave": "sine", "freq": 300,
            "start": 0.8, "length": 0.2, "envelope": {"release": 0.3}}]})"));
    EXPECT_EQ(loop.size(), std::size_t(kSampleRate));
    // The note is held until 1.0 s, so its whole 0.3 s release wraps round to the start, while the
    // middle stays silent.
    EXPECT_GT(Rms(loop, 0, 0.1f), 0.05f);
    EXPECT_LT(Rms(loop, 0.5f, 0.7f), 1e-3f);

    // The same recipe gives the same sound; noise follows the seed.
    const char* noisy = R"({"seed": %d, "layers": [{"wave": "noise", "length": 0.1}]})";
    char a[128], b[128];
    std::snprintf(a, sizeof a, noisy, 1);
    std::snprintf(b, sizeof b, noisy, 2);
    // Compares sample by sample after two separate parses, so noise must depend on nothing but the
    // recipe.
    EXPECT_EQ(Render(Recipe(a)), Render(Recipe(a)));
    EXPECT_NE(Render(Recipe(a)), Render(Recipe(b)));
}

TEST(SoundRecipe, BadRecipesSayWhereAndWhat) {
    // where is the path to the offending field, empty when the text is not JSON at all; what is
    // only a part of the message. In the last row the third repeat starts at 2 s and ends at 31 s,
    // past the limit.
    const struct {
        const char* json;
        const char* where;
        const char* what;
    } table[] = {
        {R"({"layers": [)", "", "malformed JSON at line 1"},
        {R"({"layers": [{"wave": "sine", "freq": 1e400, "length": 1}]})", "/layers/0/freq",
         "fits a double"},
        {R"({"level": -3, "level": -4, "layers": []})", "/level", "given twice"},
        {R"({"layer": []})", "/layer", "unknown field"},
        {R"({"layers": []})", "/layers", "1 to 64 layers"},
        {R"({"layers": [{"wave": "sinus", "freq": 1, "length": 1}]})", "/layers/0/wave",
         "expected one of"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "lenght": 1}]})", "/layers/0/lenght",
         "unknown field"},
        {R"({"layers": [{"wave": "sine", "freq": 0, "length": 1}]})", "/layers/0/freq",
         "from 1 to 20000"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "length": "long"}]})", "/layers/0/length",
         "not \"long\""},
        {R"({"layers": [{"wave": "sine", "length": 1}]})", "/layers/0", "missing field \"freq\""},
        {R"({"layers": [{"wave": "sine", "notes": "C4 H4", "step": 0.1}]})", "/layers/0/notes",
         "note 2 \"H4\""},
        {R"({"layers": [{"wave": "sine", "notes": "C4", "step": 0.1, "freq": 3}]})",
         "/layers/0/freq", "takes its pitches"},
        {R"({"layers": [{"wave": "sine", "freq": 9, "length": 1,
             "filter": {"type": "lowpass", "cutof": 9}}]})",
         "/layers/0/filter/cutof", "unknown field"},
        {R"({"layers": [{"wave": "sine", "freq": 9, "length": 29,
             "repeat": {"count": 3, "every": 1}}]})",
         "/layers/0", "past 30 s"},
    };
    for (const auto& row : table) {
        // Caught by hand because the fields of the error are checked too. ADD_FAILURE lets the
        // remaining rows run.
        try {
            ParseRecipe(row.json, "sounds/x.json", "x");
            ADD_FAILURE() << "accepted " << row.json;
        } catch (const RecipeError& e) {
            EXPECT_EQ(e.where, row.where) << row.json;
            EXPECT_NE(e.problem.find(row.what), std::string::npos) << e.what();
            // rfind from position 0 can only match at the very start, so this checks that the
            // message begins with the file's name.
            EXPECT_EQ(std::string(e.what()).rfind("sounds/x.json: ", 0), 0u) << e.what();
        }
    }
    SoundBank bank(paths::AssetsDir() + "/sounds");
    // "index" does exist in the folder as index.json, but it is a list and not a recipe; "../coin"
    // points outside the folder.
    for (const char* name : {"no_such_sound", "../coin", "index"})
        EXPECT_THROW(bank.Get(name), RecipeError) << name;
}

TEST(ShippedSounds, EveryCatalogueClipLoadsAndIsItsOwnSound) {
    const std::string dir = paths::AssetsDir() + "/sounds";
    std::ifstream in(dir + "/index.json");
    ASSERT_TRUE(in);
    nlohmann::json index = nlohmann::json::parse(in);
    ASSERT_GE(index["effects"].size(), 27u);
    ASSERT_GE(index["interface"].size(), 6u);
    SoundBank bank(dir);
    std::set<std::string> listed;
    // Holds whole sample vectors, so two clips under different names but with equal samples
    // collide.
    std::set<std::vector<float>> sounds;
    auto check = [&](const std::string& name, float minLength, float maxLength) {
        SCOPED_TRACE(name);
        listed.insert(name);
        const AudioClip& clip = bank.Get(name);
        EXPECT_GE(clip.Length(), minLength);
        EXPECT_LE(clip.Length(), maxLength);
        const auto& s = clip.Samples();
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_TRUE(sounds.insert(s).second) << "sounds like another clip";
    };
    for (const auto& n : index["effects"]) check(n.get<std::string>(), 0.03f, 3);
    for (const auto& n : index["interface"]) check(n.get<std::string>(), 0.03f, 3);
    for (const char* m : {"level", "menu"}) {
        check(index["music"][m].get<std::string>(), 4, 15);
        // The loop flag is read from the recipe itself, so the file is loaded a second time here.
        EXPECT_TRUE(LoadRecipe(dir + "/" + index["music"][m].get<std::string>() + ".json").loop);
    }
    // No recipe lies about unlisted.
    for (const auto& name : bank.Names()) EXPECT_TRUE(listed.count(name)) << name;
}

}  // namespace
