// The level bot: measures levels by playing them headless on the real level scene, many
// attempts per scene through the game's own restart, on worker processes.
//
// Every figure depends only on the content, the level, the seed and the search: work is cut
// into jobs of fixed make-up, each played from a freshly opened scene, so the thread count
// changes nothing but the time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_sim.h"

namespace tira {
class Runtime;
}

namespace tira::bot {

// A pull from the seat (world units) and, optionally, the ability press after the launch.
struct Shot {
    float dx = 0, dy = 0;
    std::optional<float> ability;
};

struct Attempt {
    bool won = false;
    int score = 0, stars = 0;
    int birds = 0;    // launched
    int enemies = 0;  // left at the end
};

// Plays on one level: the first from the freshly opened scene, every later one after the
// game's restart. `seed` seeds the game's random source for each play.
struct Play {
    std::vector<Shot> shots;
    uint64_t seed = 1;
};
struct Job {
    enum class Kind { Plays, StandStill };
    Kind kind = Kind::Plays;
    int level = 1;
    bool partial = false;  // stop once the shots are gone and the next bird is ready
    std::vector<Play> plays;
};
struct JobResult {
    std::vector<Attempt> attempts;
    std::vector<std::string> problems;  // stand-still: what moved, tilted or broke
    std::string error;                  // the content could not be opened
};

nlohmann::json ToJson(const Job& j);
Job JobFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const JobResult& r);
JobResult ResultFromJson(const nlohmann::json& j);

// One level scene, opened fresh, for plays one after another: the first from the opening,
// every later one after the game's restart, with the game's random source seeded anew.
class LevelPlayer {
public:
    // `contentDir` empty: the shipped assets; `dataDir` takes the save file plays may write.
    LevelPlayer(int level, const std::string& contentDir, const std::string& dataDir,
                uint64_t seed);
    // On content already read from `contentDir`.
    LevelPlayer(int level, std::shared_ptr<const content::Content> loaded,
                const std::string& contentDir, const std::string& dataDir, uint64_t seed);
    ~LevelPlayer();
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    bool Ok() const { return rt_ != nullptr; }
    const std::string& Error() const { return error_; }
    // `partial`: stop once the shots are gone and the next bird is ready.
    Attempt Play(const bot::Play& play, bool partial = false);
    // The first thing done on the scene: 9 s with no shot; what moved, tilted or broke.
    std::vector<std::string> StandStill();
    Runtime& GetRuntime() { return *rt_; }

private:
    std::unique_ptr<Runtime> rt_;
    SimOptions o_;
    std::string error_;
    int played_ = 0;
};

// Runs a job in this process. `contentDir` empty: the shipped assets; `dataDir` takes the
// save file the plays write.
JobResult RunJob(const Job& job, const std::string& contentDir, const std::string& dataDir);
// The same on content already read from `contentDir`.
JobResult RunJob(const Job& job, const std::shared_ptr<const content::Content>& loaded,
                 const std::string& contentDir, const std::string& dataDir);

// None: the random player and the stand-still check only (the cheap check of stored
// metrics).
enum class Search { None, Quick, Fine };

struct Options {
    std::string contentDir;   // empty: the shipped assets
    std::vector<int> levels;  // empty: every level
    int runs = 200;
    uint64_t seed = 1;
    int threads = 0;  // 0: one per core
    Search search = Search::Quick;
    std::string replaysDir;  // where best runs go as NNN.json; empty: nowhere
};

// The figures of one level.
struct SearchReport {
    bool won = false;
    int score = 0, stars = 0, birds = 0, enemies = 0;
    std::vector<Shot> shots;
    bool replayWins = false;     // the run, played from a fresh scene as `sim` does, wins too
    double firstBirdWins = 0;    // share of the first bird's grid that wins outright
    double winningBirdWins = 0;  // share of the winning bird's grid that wins from there
    int attempts = 0;
};
struct LevelReport {
    int level = 0;
    int runs = 0;
    double winRate = 0, threeStarShare = 0, meanBirds = 0, meanScore = 0;
    SearchReport best, noAbility;
    bool standsStill = false;
    std::vector<std::string> standProblems;
    int attempts = 0;  // plays of every kind
};

nlohmann::json ToJson(const LevelReport& r, const Options& o);
// The replay file of a run, in the format of assets/replays/.
nlohmann::json ReplayJson(int level, uint64_t seed, const std::vector<Shot>& shots);

struct Progress {
    long attemptsDone = 0;
    long attemptsPlanned = 0;  // grows as searches go deeper
    int levelsDone = 0, levels = 0;
};

// Measures the levels. `finished` gets each level's report in level order; `progress` after
// every job. False with `error` set when the content is broken or a level does not exist.
bool Run(const Options& o, const std::function<void(const LevelReport&)>& finished,
         const std::function<void(const Progress&)>& progress, std::string& error);

// A random player's four shots for attempt `index`, drawn from (seed, level, index) alone.
std::vector<Shot> RandomShots(uint64_t seed, int level, int index, const int abilities[4]);

}  // namespace tira::bot
