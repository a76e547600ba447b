// `tirachinas sound ...`: hear and check the game's sound recipes without the game.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "cli.h"
#include "platform/audio/audio.h"
#include "platform/storage/paths.h"

namespace tira::cli {
namespace {

// A name longer than five characters that ends in ".json" is loaded as a recipe file; anything
// else is looked up in the bank. A loaded clip lives in `own`, so the returned reference is good
// only while the caller keeps `own`.
const AudioClip& Find(SoundBank& bank, const std::string& name, std::optional<AudioClip>& own) {
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) {
        SoundRecipe r = LoadRecipe(name);
        // Copied out first, so the name is not read from a recipe that is being moved from.
        std::string n = r.name;
        own.emplace(n, std::move(r));
        return *own;
    }
    return bank.Get(name);
}

void Describe(const AudioClip& clip) {
    const auto& s = clip.Samples();
    float peak = 0;
    double sum = 0;
    for (float x : s) {
        peak = std::max(peak, std::fabs(x));
        sum += double(x) * double(x);
    }
    // A clip without samples would divide zero by zero here.
    double rms = s.empty() ? 0 : std::sqrt(sum / double(s.size()));
    // The logarithm of 0 is minus infinity, so silence prints as -120 dB; a peak of 0.5 prints as
    // -6.0.
    auto dB = [](double v) { return v > 0 ? 20 * std::log10(v) : -120.0; };
    std::printf("%-22s %6.2f s  peak %6.1f dB  rms %6.1f dB\n", clip.Name().c_str(),
                double(clip.Length()), dB(peak), dB(rms));
}

int RunSound(const Args& args) {
    if (args.empty()) throw UsageError{"sound wants render or list"};
    const std::string verb = args[0];
    std::vector<std::string> positional;
    std::size_t i = 1;
    // Names end at the first word starting with "--": `render hit out.wav --sounds d` gives two
    // names and leaves `--sounds d` for the options.
    for (; i < args.size() && args[i].rfind("--", 0) != 0; ++i) positional.push_back(args[i]);
    std::string dir = paths::AssetsDir() + "/sounds";
    Args rest(args.begin() + std::ptrdiff_t(i), args.end());
    Options o(rest);
    while (o.Next()) {
        if (o.Name() == "--sounds")
            dir = o.Value();
        else
            o.Unknown();
    }
    SoundBank bank(dir);
    try {
        if (verb == "render") {
            if (positional.size() != 2) throw UsageError{"sound render wants NAME OUT.wav"};
            // Declared beside `clip` because it may own what `clip` refers to until the
            // description is printed.
            std::optional<AudioClip> own;
            const AudioClip& clip = Find(bank, positional[0], own);
            std::string error;
            if (!WriteWav(positional[1], clip.Samples(), clip.SampleRate(), error)) {
                std::fprintf(stderr, "tirachinas: %s\n", error.c_str());
                return 1;
            }
            Describe(clip);
            return 0;
        }
        if (verb == "list") {
            if (!positional.empty()) throw UsageError{"sound list takes no names"};
            for (const auto& name : bank.Names()) Describe(bank.Get(name));
            return 0;
        }
    } catch (const RecipeError& e) {
        std::fprintf(stderr, "tirachinas: %s\n", e.what());
        return 1;
    }
    // Reached only by other verbs, since both branches above return or throw.
    throw UsageError{"sound wants render or list, not '" + verb + "'"};
}

const Registrar reg({"sound",
                     "sound render NAME|RECIPE.json OUT.wav [--sounds DIR]\n"
                     "sound list [--sounds DIR]",
                     RunSound});

}  // namespace
}  // namespace tira::cli
