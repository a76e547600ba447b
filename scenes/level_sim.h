// A scripted, headless play of one level from its opening: the engine of `tirachinas sim`, of
// the scenario tests and of the level benchmark.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tira {

namespace content {
struct Content;
}

struct SimAction {
    enum class Kind { Shot, Boost };
    Kind kind = Kind::Shot;
    float dx = 0, dy = 0;            // shot: the release point, from the seat, world units
    std::optional<float> habilidad;  // shot: press the bird's ability this long after launch
    int boost = 0;                   // boost: ability-bar button 1 to 5
};

// Where a play stops. Results: one second after the results or loss panel is up (sim's
// default). Outcome: once the win is confirmed or the loss is declared. NextBird: as
// Outcome, or once every scripted shot is gone and the next bird sits ready.
enum class SimEnd { Results, Outcome, NextBird };

struct SimOptions {
    int level = 1;
    std::string contentDir;  // empty: the shipped assets
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    float until = 60;  // game seconds
    std::vector<SimAction> actions;
    bool confirm = true;     // press the continue button after a win
    std::string screenshot;  // a picture of the last frame, when set
    std::string frameStats;  // frame statistics as JSON at the end, when set
    int width = 1280, height = 720;
    SimEnd end = SimEnd::Results;
    bool memoryPrefs = false;  // keep the preferences off the disk
    // The content of `contentDir` already read, to play on without reading it again.
    std::shared_ptr<const content::Content> loaded;
};

struct SimResult {
    enum class Status { Completed, ContentError, BadArguments };
    Status status = Status::Completed;
    std::string error;
    std::string outcome = "playing";  // "won", "lost" or "playing"
    int score = 0, stars = 0, coins = 0, spawn = 0, enemies = 0;
    double seconds = 0;          // game time at the end
    bool pictureFailed = false;  // the picture or the frame statistics could not be written
};

class Runtime;

// A headless runtime with the level scene of `options.level` open; null with `r`'s status
// and error set when the content is broken or the level does not exist.
// `beforeScene` may add systems to the runtime before the scene is built.
std::unique_ptr<Runtime> OpenLevel(const SimOptions& options, SimResult& r,
                                   const std::function<void(Runtime&)>& beforeScene = {});

// Plays `options.actions` on the level scene open in `rt` from where it stands (just opened
// or just restarted), up to `options.end` or `options.until` seconds from now.
void PlayOpenLevel(Runtime& rt, const SimOptions& options, SimResult& r);

// Plays the level; every trace line, the closing "end" line included, goes to `out`.
SimResult RunLevelSim(const SimOptions& options, const std::function<void(std::string_view)>& out);

// "DX,DY" or "DX,DY,T"; false when it is not that.
bool ParseShot(std::string_view text, SimAction& shot);

}  // namespace tira
