// Reading sound recipes from JSON, with errors that say where and what.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/synth.h"
#include "platform/core/json_text.h"

namespace tira {
namespace {

using json = nlohmann::json;

// Upper bound for the length fields of a recipe. ParseLayer tests the end of each note against it
// again, and ReadRecipe the whole sound, because values that pass alone can add up to more.
constexpr float kMaxSeconds = 30;
constexpr std::size_t kMaxNotes = 10000;

// Prints at most six significant digits, so a float bound such as 0.05f, widened to double, reads
// "0.05" in a message and not 0.0500000007.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A value whose JSON text is longer than 40 bytes is cut to 37 plus "...", so a whole array in the
// wrong place cannot flood the message.
std::string Shown(const json& j) {
    std::string s = j.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// One JSON object of the recipe: every field it has must be one it knows.
class Obj {
public:
    // Keeps references to `j` and `file`, so both must outlive the Obj; only the path is its own
    // copy. The object test comes first because the loop below needs keys to walk. Once
    // construction succeeds, each key present is one of `fields`.
    Obj(const json& j, std::string path, const std::string& file,
        std::initializer_list<const char*> fields)
        : j_(j), path_(std::move(path)), file_(file) {
        if (!j.is_object()) Fail(path_, "expected an object, not " + Shown(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* f : fields) known = known || it.key() == f;
            if (known) continue;
            std::string list;
            for (const char* f : fields) list += std::string(list.empty() ? "" : ", ") + f;
            Fail(At(it.key()), "unknown field (expected one of: " + list + ")");
        }
    }
    // The root has an empty path, so its field "loop" becomes "/loop", while "gain" in the first
    // layer becomes "/layers/0/gain".
    std::string At(const std::string& key) const { return path_ + "/" + key; }
    const std::string& Path() const { return path_; }
    bool Has(const char* key) const { return j_.contains(key); }
    // Throws a json exception if the key is absent, so callers ask Has first. ParseRecipe turns
    // one that escapes into a RecipeError.
    const json& operator[](const char* key) const { return j_.at(key); }

    // The default is returned without a range check, so a caller may pass a value outside the
    // range to mean "not given", as the filter's "to" does with 0. A field that is present but
    // null counts as given and fails as not a number.
    float Number(const char* key, float def, float lo, float hi) const {
        if (!Has(key)) return def;
        return Required(key, lo, hi);
    }
    float Required(const char* key, float lo, float hi) const {
        if (!Has(key)) Fail(path_, std::string("missing field \"") + key + "\"");
        const json& v = j_.at(key);
        std::string range = "a number from " + Num(lo) + " to " + Num(hi);
        if (!v.is_number()) Fail(At(key), "expected " + range + ", not " + Shown(v));
        double d = v.get<double>();
        // Compared as a double before narrowing, so a huge number is refused before the cast to
        // float. Written as a negated "inside" test so that NaN, which fails both comparisons, is
        // refused too.
        if (!(d >= lo && d <= hi)) Fail(At(key), "expected " + range + ", not " + Num(d));
        return float(d);
    }
    bool Bool(const char* key, bool def) const {
        if (!Has(key)) return def;
        const json& v = j_.at(key);
        if (!v.is_boolean()) Fail(At(key), "expected true or false, not " + Shown(v));
        return v.get<bool>();
    }
    // Has no test for a missing field: each caller makes sure that the key is there first.
    std::string String(const char* key) const {
        const json& v = j_.at(key);
        if (!v.is_string()) Fail(At(key), "expected a text, not " + Shown(v));
        return v.get<std::string>();
    }
    // Collects the names while it compares them, so when none has matched the list for the message
    // is already complete. No return follows Fail because Fail does not come back.
    template <class E>
    E Choice(const char* key, E def,
             std::initializer_list<std::pair<const char*, E>> options) const {
        if (!Has(key)) return def;
        std::string s = String(key);
        std::string list;
        for (auto& [name, value] : options) {
            if (s == name) return value;
            list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
        }
        Fail(At(key), "expected one of " + list + ", not \"" + s + "\"");
    }
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw RecipeError(file_, where, what);
    }

private:
    const json& j_;
    std::string path_;
    const std::string& file_;
};

// "C4", "F#3", "Bb2" -> Hz; false if `s` is not a note.
bool NoteFrequency(std::string_view s, float& hz) {
    // Semitones above the C of the same octave. The octave number changes at C, so A and B are the
    // highest entries although they come first.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.size() < 2 || s.size() > 3 || s[0] < 'A' || s[0] > 'G') return false;
    int semi = kSemitone[s[0] - 'A'];
    std::size_t i = 1;
    if (s.size() == 3) {
        if (s[1] == '#')
            semi += 1;
        else if (s[1] == 'b')
            semi -= 1;
        else
            return false;
        i = 2;
    }
    if (s[i] < '0' || s[i] > '8') return false;
    // Counts semitones so that A4 is 69: C4 gives 12 * 5 + 0 = 60, and Bb2 gives 12 * 3 + 11 - 1 =
    // 46, about 116.5 Hz. An accidental may cross the octave: Cb4 gives 59, the same as B3.
    int midi = 12 * (s[i] - '0' + 1) + semi;
    hz = 440.0f * std::exp2(float(midi - 69) / 12);
    return true;
}

// One note or chord: all of its frequencies share the start and length, in seconds counted from
// the start of the layer.
struct Tone {
    float start, length;
    std::vector<float> freqs;
};

// "C4 E4 G4:2 . A3+C4+E4:4": notes and chords, "." a rest, ":n" holds for n steps.
std::vector<Tone> ParseNotes(const Obj& o, float step, float legato) {
    // With step 0.25 and legato 0.9, "C4 G4:2 . E4" gives C4 at 0 for 0.225 s, G4 at 0.25 for 0.45
    // s and E4 at 1.0 for 0.225 s. A rest adds no Tone, so a text of rests alone returns an empty
    // list.
    std::vector<Tone> tones;
    std::istringstream in(o.String("notes"));
    std::string token;
    float t = 0;
    int index = 0;
    while (in >> token) {
        // Counts rests as well, so the number in the message is the position of the word in the
        // text, from 1.
        ++index;
        auto bad = [&]() {
            o.Fail(o.At("notes"), "note " + std::to_string(index) + " \"" + token +
                                      "\": expected a note such as C4, F#3 or Bb2, a chord "
                                      "such as C4+E4, or . for a rest, each optionally "
                                      "followed by :steps");
        };
        std::string body = token;
        int steps = 1;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            body = token.substr(0, colon);
            std::string n = token.substr(colon + 1);
            // At most two digits, which keeps std::stoi within range and a hold between 1 and 99
            // steps; "0" and "00" get past this test and are refused by the next one.
            if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos)
                bad();
            steps = std::stoi(n);
            if (steps < 1) bad();
        }
        if (body != ".") {
            Tone tone{t, float(steps) * step * legato, {}};
            std::size_t pos = 0;
            // The "<=" lets an empty last piece through to NoteFrequency, which refuses it. That
            // is how "C4+" and a bare ":2" become errors; with "<" the first would pass as C4 and
            // the second as a chord without notes.
            while (pos <= body.size()) {
                std::size_t plus = body.find('+', pos);
                if (plus == std::string::npos) plus = body.size();
                float hz = 0;
                if (!NoteFrequency(std::string_view(body).substr(pos, plus - pos), hz)) bad();
                tone.freqs.push_back(hz);
                pos = plus + 1;
            }
            tones.push_back(std::move(tone));
        }
        // Moves on by the full steps, for rests too. Legato shortens only the sounding part,
        // leaving a gap before the next note without shifting the rhythm.
        t += float(steps) * step;
    }
    if (index == 0) o.Fail(o.At("notes"), "expected at least one note or rest");
    return tones;
}

// Works in two stages: the pitches become a list of Tones, from "notes" or from a single "freq" or
// "note", and then each repeat turns each frequency of each Tone into a Note. "about" is accepted
// but not read, so it may hold anything.
SoundLayer ParseLayer(const json& j, const std::string& path, const std::string& file) {
    Obj o(j, path, file,
          {"about",   "wave",     "gain",   "duty",  "drive",     "start",  "length",
           "freq",    "note",     "to",     "bend",  "transpose", "sweep",  "sweepTime",
           "vibrato", "envelope", "filter", "notes", "step",      "legato", "repeat"});
    SoundLayer layer;
    // Tested here because Choice would quietly return its default for a missing field.
    if (!o.Has("wave")) o.Fail(path, "missing field \"wave\"");
    layer.wave = o.Choice<Wave>("wave", Wave::Sine,
                                {{"sine", Wave::Sine},
                                 {"triangle", Wave::Triangle},
                                 {"square", Wave::Square},
                                 {"saw", Wave::Saw},
                                 {"noise", Wave::Noise}});
    layer.gain = o.Number("gain", 1, 0, 4);
    layer.duty = o.Number("duty", 0.5f, 0.05f, 0.95f);
    layer.drive = o.Number("drive", 0, 0, 20);
    layer.sweep =
        o.Choice<SweepShape>("sweep", SweepShape::Exponential,
                             {{"exp", SweepShape::Exponential}, {"linear", SweepShape::Linear}});
    layer.sweepTime = o.Number("sweepTime", 0, 0, kMaxSeconds);
    if (o.Has("vibrato")) {
        Obj v(o["vibrato"], o.At("vibrato"), file, {"rate", "depth"});
        layer.vibratoRate = v.Required("rate", 0, 100);
        layer.vibratoDepth = v.Required("depth", 0, 24);
    }
    if (o.Has("envelope")) {
        Obj e(o["envelope"], o.At("envelope"), file, {"attack", "decay", "sustain", "release"});
        // The defaults are the values the envelope already has, so a recipe may give some of the
        // four fields and leave the rest as they are.
        layer.envelope.attack = e.Number("attack", layer.envelope.attack, 0, kMaxSeconds);
        layer.envelope.decay = e.Number("decay", layer.envelope.decay, 0, kMaxSeconds);
        layer.envelope.sustain = e.Number("sustain", layer.envelope.sustain, 0, 1);
        layer.envelope.release = e.Number("release", layer.envelope.release, 0, kMaxSeconds);
    }
    if (o.Has("filter")) {
        Obj f(o["filter"], o.At("filter"), file, {"type", "cutoff", "to", "q"});
        if (!f.Has("type")) f.Fail(f.Path(), "missing field \"type\"");
        layer.filter.type = f.Choice<FilterType>("type", FilterType::None,
                                                 {{"lowpass", FilterType::Lowpass},
                                                  {"highpass", FilterType::Highpass},
                                                  {"bandpass", FilterType::Bandpass}});
        layer.filter.cutoff = f.Required("cutoff", 20, 20000);
        // 0 lies outside the allowed range, so in the finished layer it can only mean that the
        // recipe gave no "to".
        layer.filter.to = f.Number("to", 0, 20, 20000);
        layer.filter.q = f.Number("q", 0.707f, 0.1f, 30);
    }

    const float start = o.Number("start", 0, 0, kMaxSeconds);
    const float bend = o.Number("bend", 0, -48, 48);
    // Semitones become a frequency factor: 12 gives 2, -12 gives 0.5, and the default 0 gives 1.
    const float transpose = std::exp2(o.Number("transpose", 0, -48, 48) / 12);
    std::vector<Tone> tones;
    if (o.Has("notes")) {
        // "bend" is not in this list: it is relative, so it fits a melody where each note starts
        // at its own pitch, while a fixed "to" does not.
        for (const char* k : {"freq", "note", "to", "length"})
            if (o.Has(k))
                o.Fail(o.At(k),
                       "a layer with \"notes\" takes its pitches and lengths from "
                       "them; remove this field");
        const float step = o.Required("step", 0.01f, 10);
        const float legato = o.Number("legato", 0.9f, 0.05f, 1);
        tones = ParseNotes(o, step, legato);
    } else {
        if (o.Has("step") || o.Has("legato"))
            o.Fail(o.At(o.Has("step") ? "step" : "legato"), "only a layer with \"notes\" has it");
        if (o.Has("freq") && o.Has("note"))
            o.Fail(o.At("note"), "give either \"freq\" or \"note\", not both");
        if (o.Has("to") && o.Has("bend"))
            o.Fail(o.At("bend"), "give either \"to\" or \"bend\", not both");
        float freq = 0;
        if (o.Has("note")) {
            if (!NoteFrequency(o.String("note"), freq))
                o.Fail(o.At("note"),
                       "expected a note such as C4, F#3 or Bb2, not " + Shown(o["note"]));
        } else if (layer.wave == Wave::Noise) {
            // Noise may leave the frequency out, which gives 0. The other waves must name a pitch,
            // and theirs starts at 1 Hz.
            freq = o.Number("freq", 0, 0, 20000);
        } else {
            if (!o.Has("freq")) o.Fail(path, "missing field \"freq\" (or \"note\")");
            freq = o.Required("freq", 1, 20000);
        }
        if (!o.Has("length")) o.Fail(path, "missing field \"length\"");
        tones.push_back({0, o.Required("length", 0.001f, kMaxSeconds), {freq}});
    }
    const float ratio = std::exp2(bend / 12);
    // Without "repeat" these values make the loop below run once, with no shift in time, pitch or
    // gain.
    float repeatGain = 1, repeatPitch = 0, every = 0;
    int count = 1;
    if (o.Has("repeat")) {
        Obj r(o["repeat"], o.At("repeat"), file, {"count", "every", "gain", "pitch"});
        // The cast drops a fraction, and comparing the result with the value read finds it: 2.5
        // becomes 2, which differs, so it is refused.
        count = int(r.Required("count", 1, 64));
        if (float(count) != r.Required("count", 1, 64))
            r.Fail(r.At("count"), "expected a whole number from 1 to 64");
        every = r.Required("every", 0.001f, kMaxSeconds);
        repeatGain = r.Number("gain", 1, 0, 2);
        repeatPitch = r.Number("pitch", 0, -24, 24);
    }
    float gain = 1;
    for (int k = 0; k < count; ++k) {
        // The pitch change adds up with each repeat: with "pitch" 2, the fourth pass (k = 3) is 6
        // semitones up, a factor of about 1.414.
        const float shift = transpose * std::exp2(repeatPitch * float(k) / 12);
        for (const Tone& tone : tones)
            for (float f : tone.freqs) {
                Note n;
                n.start = start + every * float(k) + tone.start;
                n.length = tone.length;
                n.freq = f * shift;
                // The target is shifted along with the start, so a glide from 200 to 400 Hz stays
                // an octave in each repeat. In the other branch n.freq already holds the shift, so
                // only the bend is applied.
                n.freqEnd = o.Has("to") ? o.Required("to", 0, 20000) * shift : n.freq * ratio;
                n.gain = gain;
                if (n.start + n.length > kMaxSeconds)
                    o.Fail(path, "the layer's notes go on past " + Num(kMaxSeconds) + " s");
                layer.notes.push_back(n);
            }
        // Multiplied after each pass, so the first keeps full gain: "gain" 0.5 with three passes
        // gives 1, 0.5 and 0.25.
        gain *= repeatGain;
    }
    if (layer.notes.size() > kMaxNotes)
        o.Fail(path, "more than " + std::to_string(kMaxNotes) + " notes");
    return layer;
}

std::string LineColumn(std::string_view text, std::size_t byte) {
    int line = 1, col = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

SoundRecipe ReadRecipe(const json& j, const std::string& file, std::string name);

}  // namespace

SoundRecipe ParseRecipe(std::string_view text, const std::string& file, std::string name) {
    json j;
    json_text::Error e;
    if (!json_text::Parse(text, j, e)) {
        // Errors of other kinds come with a place inside the recipe; malformed text has no such
        // place, so its position is worked out as line and column below.
        if (e.kind != json_text::Error::Kind::Malformed) throw RecipeError(file, e.place, e.what);
        std::string what = e.what;
        // Keeps the part from "last read" on, skipping the "; " before it. If the message has no
        // such part it is used whole.
        if (auto p = what.find("; last read"); p != std::string::npos) what = what.substr(p + 2);
        throw RecipeError(file, "",
                          "malformed JSON at " + LineColumn(text, e.byte) + " (" + what + ")");
    }
    try {
        return ReadRecipe(j, file, std::move(name));
    } catch (const json::exception& x) {
        // The readers check types first; this is the net under them.
        throw RecipeError(file, "", json_text::Words(x));
    }
}

namespace {
// The root's path is empty, so errors about the recipe as a whole are given the place "/" by hand.
SoundRecipe ReadRecipe(const json& j, const std::string& file, std::string name) {
    Obj o(j, "", file, {"about", "duration", "loop", "level", "seed", "layers"});
    SoundRecipe r;
    r.name = std::move(name);
    r.duration = o.Number("duration", 0, 0, kMaxSeconds);
    r.loop = o.Bool("loop", false);
    r.level = o.Number("level", -3, -60, 0);
    // Whole numbers up to 65535 fit a float exactly, so none changes on the way through Number. A
    // fraction is dropped: 7.9 gives 7.
    r.seed = uint32_t(o.Number("seed", 1, 0, 65535));
    if (!o.Has("layers")) o.Fail("/", "missing field \"layers\"");
    const json& layers = o["layers"];
    // The array test must come first, since an object also has a size and would otherwise pass as
    // a list.
    if (!layers.is_array() || layers.empty() || layers.size() > 64)
        o.Fail("/layers", "expected a list of 1 to 64 layers");
    for (std::size_t i = 0; i < layers.size(); ++i)
        r.layers.push_back(ParseLayer(layers[i], "/layers/" + std::to_string(i), file));
    // Needs the layers read above, because RecipeDuration works on the filled recipe. An explicit
    // duration of 0 is treated like a missing one.
    if (r.loop && r.duration == 0 && RecipeDuration(r) <= 0)
        o.Fail("/duration", "a loop needs a length");
    if (RecipeDuration(r) > kMaxSeconds)
        o.Fail("/", "the sound rings on past " + Num(kMaxSeconds) + " s");
    return r;
}
}  // namespace

SoundRecipe LoadRecipe(const std::string& path) {
    // Binary mode keeps line endings as they are in the file, so the byte offset of a parse error
    // matches it.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path, "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    std::string name = path;
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name = name.substr(slash + 1);
    // "sounds/jump.json" gives the name "jump". A file called just ".json" keeps its name, which
    // would otherwise become empty.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0)
        name.resize(name.size() - 5);
    return ParseRecipe(text.str(), path, name);
}

}  // namespace tira
