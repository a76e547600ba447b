/*
 * Plays levels automatically to measure them: random runs give win rates, a run without shots
 * checks that the pieces stand still, and a beam search looks for a winning run with and without
 * abilities. Run makes one LevelRun per level, which posts jobs to a worker pool as JSON text;
 * RunJob plays them in a LevelPlayer and sends the results back the same way. The result callbacks
 * post the next bird's jobs until nothing is pending, and Run then reports the levels in order. A
 * LevelPlayer works through process-wide state, the Ads profile and the current CanvasGameManager.
 */
#include "level_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>

#include "content/load.h"
#include "level/canvas_game_manager.h"
#include "level_sim.h"
#include "menu/ads.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/workers.h"
#include "platform/render/sprite.h"
#include "platform/storage/paths.h"
#include "pools/object_pool.h"
#include "profile/level_records.h"
#include "runtime.h"
#include "templates.h"
#include "world/enemy.h"

namespace tira::bot {

using json = nlohmann::json;

namespace {

// What a player can reach: a launch needs a stretch above about 1.05 (the launch speed
// grows with its square), and the circle holds the bird at 2.5. Flights from a little
// below the horizon to steeply up.
constexpr float kStretchMin = 1.1f, kStretchMax = 2.5f;
constexpr float kAngleMin = -20, kAngleMax = 75;         // degrees of the flight (above 77 the pull
                                                         // falls in the cone below the seat)
constexpr float kAbilityMin = 0.2f, kAbilityMax = 2.2f;  // seconds after the launch
// Seconds with no shot, longer than any attempt, and entry seeds: the pieces' entry differs
// with the seed, and a round enemy on a top can roll off after one entry and not another.
constexpr float kStandStill = 60;
constexpr int kStandStillSeeds = 3;
// Plays per job: small enough to spread a level over every core, large enough that the
// scene is opened rarely.
constexpr std::size_t kPlaysPerJob = 8;

// The pull points away from the flight, hence the minus signs: a flight at 30 degrees with stretch
// 2 is the pull (-1.732, -1).
Shot Pull(float angleDeg, float stretch) {
    const float a = angleDeg * std::numbers::pi_v<float> / 180;
    Shot s;
    // Three decimals, as a replay file holds them: what is written is what was played.
    s.dx = std::round(-stretch * std::cos(a) * 1000) / 1000;
    s.dy = std::round(-stretch * std::sin(a) * 1000) / 1000;
    return s;
}

// Folds two numbers into one well-spread seed, so neighbouring levels and run numbers don't give
// related sequences. The arguments are not interchangeable, and the unsigned products wrap by
// design.
uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t z = a * 0x9e3779b97f4a7c15ull + b + 0x632be59bd9b4e019ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Rounds in double, since a float widened as it stands would be written with its error: 1.1f would
// come out as 1.100000023841858 instead of 1.1.
double Decimals(float v, double scale) {
    return std::round(double(v) * scale) / scale;
}

// As a replay file holds them: pulls to three decimals, moments to two.
json ShotJson(const Shot& s) {
    json j = {{"pull", {Decimals(s.dx, 1000), Decimals(s.dy, 1000)}}};
    // A missing key means that the ability is not pressed; ShotFrom reads it the same way.
    if (s.ability) j["ability"] = Decimals(*s.ability, 100);
    return j;
}

Shot ShotFrom(const json& j) {
    Shot s;
    s.dx = j.at("pull").at(0).get<float>();
    s.dy = j.at("pull").at(1).get<float>();
    // The key must be looked for first, because operator[] on a const object may not be used with
    // a missing key.
    if (j.contains("ability")) s.ability = j["ability"].get<float>();
    return s;
}

json ShotsJson(const std::vector<Shot>& shots) {
    // Starts as an array so that an empty list is written as [] and not as null.
    json a = json::array();
    for (const Shot& s : shots) a.push_back(ShotJson(s));
    return a;
}

// The stand-still check: every block where it was put and as it was turned, every tank
// whole, every enemy alive where it was put, nothing under the ground or out of the field.
std::vector<std::string> StandProblems(const CanvasGameManager& gm) {
    // Problems add up instead of ending the check, so one block can be listed as broken, shifted
    // and tilted at once.
    std::vector<std::string> out;
    const NivelesSo& l = gm.L();
    const ObjectPool* pool = gm.objectPooling;
    if (!pool) return {"no pools"};
    auto say = [&out](const char* what, std::size_t i, const char* how) {
        out.push_back(std::string(what) + " " + std::to_string(i) + " " + how);
    };
    auto inField = [&](const GameObject* g, const char* what, std::size_t i) {
        const Vector3 p = g->Position();
        if (p.y < -7.3f) say(what, i, "fell through the ground");
        if (p.x < -45 || p.x > 50) say(what, i, "left the field");
    };
    // Piece i of the level is matched with object i of the pool, and the shorter list ends the
    // loop, so spare pool objects are not judged.
    for (std::size_t i = 0; i < l.posicioneses.size() && i < pool->listBloques.size(); ++i) {
        const GameObject* b = pool->listBloques[i];
        inField(b, "block", i);
        if (!b->ActiveSelf()) say("block", i, "broke");
        if (Vector3::Distance(b->Position(), l.posicioneses[i].posicionesObjectos) >= 0.1f)
            say("block", i, "shifted");
        // Needs an angle difference and not a subtraction: 359.5 and 0.5 degrees are one degree
        // apart, not 359.
        if (std::abs(mathf::DeltaAngle(b->Rotation(), l.posicioneses[i].rotacionesObjectosZ)) >=
            2.0f)
            say("block", i, "tilted");
    }
    for (std::size_t i = 0; i < l.posicionesTanques.size() && i < pool->listaTanques.size(); ++i) {
        inField(pool->listaTanques[i], "tank", i);
        if (!pool->listaTanques[i]->ActiveSelf()) say("tank", i, "went off");
    }
    for (std::size_t i = 0; i < l.posicionesEnemigos.size() && i < pool->listEnemigos.size(); ++i) {
        const GameObject* e = pool->listEnemigos[i];
        inField(e, "enemy", i);
        const Enemy* en = e->GetComponent<Enemy>();
        // Death is read from the sprite, not from the object's active flag: an enemy whose sprite
        // is missing or hidden counts as dead.
        if (!en || !en->Sprite() || !en->Sprite()->Visible()) say("enemy", i, "died");
        // Enemies get ten times the blocks' tolerance, a whole unit against 0.1, so a small roll
        // on the spot is accepted.
        if (Vector3::Distance(e->Position(), l.posicionesEnemigos[i].posicionesEnemigos) >= 1)
            say("enemy", i, "was pushed away");
    }
    if (gm.score != 0) out.push_back("points were scored");
    return out;
}

}  // namespace

// ---- jobs ----

json ToJson(const Job& j) {
    // The text form of a job. JobFromJson reads each of these keys with at(), which throws on a
    // missing one, so the two functions must change together.
    json plays = json::array();
    for (const Play& p : j.plays)
        plays.push_back({{"seed", p.seed}, {"shots", ShotsJson(p.shots)}});
    return {{"kind", j.kind == Job::Kind::StandStill ? "still" : "plays"},
            {"level", j.level},
            {"partial", j.partial},
            {"plays", plays}};
}

Job JobFromJson(const json& j) {
    Job out;
    out.kind = j.at("kind") == "still" ? Job::Kind::StandStill : Job::Kind::Plays;
    out.level = j.at("level").get<int>();
    out.partial = j.at("partial").get<bool>();
    for (const json& p : j.at("plays")) {
        Play play;
        // Read as a full 64-bit number: the seeds of the random runs come from Mix and can use
        // every bit.
        play.seed = p.at("seed").get<uint64_t>();
        for (const json& s : p.at("shots")) play.shots.push_back(ShotFrom(s));
        out.plays.push_back(std::move(play));
    }
    return out;
}

json ToJson(const JobResult& r) {
    json a = json::array();
    // Each attempt is a bare list of five values. Their order here, the indexes in ResultFromJson
    // and the field order of Attempt must agree, since no names are there to catch a swap.
    for (const Attempt& t : r.attempts) a.push_back({t.won, t.score, t.stars, t.birds, t.enemies});
    return {{"attempts", a}, {"problems", r.problems}, {"error", r.error}};
}

JobResult ResultFromJson(const json& j) {
    JobResult r;
    for (const json& t : j.at("attempts"))
        r.attempts.push_back({t.at(0).get<bool>(), t.at(1).get<int>(), t.at(2).get<int>(),
                              t.at(3).get<int>(), t.at(4).get<int>()});
    r.problems = j.at("problems").get<std::vector<std::string>>();
    r.error = j.at("error").get<std::string>();
    return r;
}

LevelPlayer::LevelPlayer(int level, const std::string& contentDir, const std::string& dataDir,
                         uint64_t seed)
    : LevelPlayer(level, nullptr, contentDir, dataDir, seed) {}

// Opens the level once and keeps the options for the plays that follow. A failure to open is kept
// in error_ for the caller to look at before playing.
LevelPlayer::LevelPlayer(int level, std::shared_ptr<const content::Content> loaded,
                         const std::string& contentDir, const std::string& dataDir, uint64_t seed) {
    // Every scene starts from the same profile, whatever ran before it in this process.
    Ads::coins = 0;
    // These two are process-wide, so without the reset one job's coins and items would carry over
    // into the next job's scene.
    Ads::cantidad = {};
    o_.level = level;
    o_.contentDir = contentDir;
    // An empty folder name leaves the default of SimOptions in place.
    if (!dataDir.empty()) o_.dataDir = dataDir;
    o_.memoryPrefs = true;
    o_.seed = seed;
    o_.loaded = std::move(loaded);
    SimResult opened;
    rt_ = OpenLevel(o_, opened);
    error_ = opened.error;
}

LevelPlayer::~LevelPlayer() = default;

// Plays one list of shots and sums up how it ended. The first call uses the scene as the
// constructor opened it and does not apply p.seed, so the constructor must have been given that
// same seed; RunJob sees to this. Later calls restart the level and seed it themselves.
Attempt LevelPlayer::Play(const bot::Play& p, bool partial) {
    CanvasGameManager* gm = CanvasGameManager::gm;
    if (!rt_ || !gm) return {};
    if (played_++ > 0) {
        // As the restart buttons of the results, loss and pause panels do.
        for (GameObject* panel : {gm->ganaste, gm->perdiste, gm->pause})
            if (panel) panel->SetActive(false);
        gm->Reiniciar();
        // Seeded after the restart, so random numbers drawn inside Reiniciar do not shift the
        // sequence that this play gets.
        rt_->engine.random.Seed(p.seed);
    }
    // A partial play ends when the next bird is up, which is enough to rank it; a full one goes on
    // to the win or loss.
    o_.end = partial ? SimEnd::NextBird : SimEnd::Outcome;
    o_.until = 60;
    o_.actions.clear();
    for (const Shot& s : p.shots) {
        SimAction a;
        a.dx = s.dx;
        a.dy = s.dy;
        a.habilidad = s.ability;
        o_.actions.push_back(a);
    }
    SimResult r;
    PlayOpenLevel(*rt_, o_, r);
    Attempt t;
    t.won = r.outcome == "won";
    t.score = r.score;
    // A lost attempt has no stars, whatever its points would be worth.
    t.stars = t.won ? profile::EstrellasGanado(r.score) : 0;
    // Birds used, counted back from four: a spawn of 3 gives 1.
    t.birds = 4 - r.spawn;
    t.enemies = r.enemies;
    return t;
}

std::vector<std::string> LevelPlayer::StandStill() {
    CanvasGameManager* gm = CanvasGameManager::gm;
    // The check compares with the places the level was opened with, so a scene that has already
    // been played is refused. The count goes up here too, so a Play after this one restarts the
    // level.
    if (!rt_ || !gm || played_++ > 0) return {"not a freshly opened level scene"};
    o_.end = SimEnd::Results;
    o_.until = kStandStill;
    o_.actions.clear();
    SimResult r;
    PlayOpenLevel(*rt_, o_, r);
    return StandProblems(*gm);
}

JobResult RunJob(const Job& job, const std::string& contentDir, const std::string& dataDir) {
    return RunJob(job, nullptr, contentDir, dataDir);
}

JobResult RunJob(const Job& job, const std::shared_ptr<const content::Content>& loaded,
                 const std::string& contentDir, const std::string& dataDir) {
    JobResult out;
    // The scene is opened with the first play's seed, because the first play runs without a
    // restart. A job without plays opens with seed 1.
    LevelPlayer player(job.level, loaded, contentDir, dataDir,
                       job.plays.empty() ? 1 : job.plays.front().seed);
    if (!player.Ok()) {
        // Failure travels in the result, since the caller may be a worker that can hand back
        // nothing but text.
        out.error = player.Error();
        return out;
    }
    if (job.kind == Job::Kind::StandStill) {
        out.problems = player.StandStill();
        return out;
    }
    // Attempt k belongs to play k; the receivers store the results by that index.
    for (const Play& p : job.plays) out.attempts.push_back(player.Play(p, job.partial));
    return out;
}

// ---- the random player ----

std::vector<Shot> RandomShots(uint64_t seed, int level, int index, const int abilities[4]) {
    // The run depends on nothing but seed, level, index and abilities, so it comes out the same
    // whichever worker plays it and in whatever order.
    Random r(Mix(Mix(seed, uint64_t(level)), uint64_t(index)));
    std::vector<Shot> shots;
    for (int k = 0; k < 4; ++k) {
        const float angle = r.Range(kAngleMin, kAngleMax);
        const float stretch = r.Range(kStretchMin, kStretchMax);
        // Drawn even for a bird without an ability, so that each bird takes three numbers and a
        // changed ability leaves the later pulls as they were.
        const float at = r.Range(kAbilityMin, kAbilityMax);
        Shot s = Pull(angle, stretch);
        // Hundredths, as ShotJson writes them, so the moment played is the moment stored.
        if (abilities[k] != 0) s.ability = std::round(at * 100) / 100;
        shots.push_back(s);
    }
    return shots;
}

// ---- the search ----

namespace {

// The grid of one bird: pulls, times ability moments for a bird that has one.
std::vector<Shot> Grid(int ability, bool abilities, Search search) {
    const bool fine = search == Search::Fine;
    // Without a press the moments stay empty and each pull is tried once. A quick grid is then 10
    // x 3 = 30 shots, against 90 with three moments.
    const bool press = abilities && ability != 0;
    // Fine: about 2,500 tries per bird either way.
    const int angles = fine ? (press ? 25 : 50) : 10;
    const int stretches = fine ? (press ? 20 : 50) : 3;
    std::vector<float> moments;
    if (press) {
        moments = fine ? std::vector<float>{0.3f, 0.6f, 1.0f, 1.5f, 2.2f}
                       : std::vector<float>{0.5f, 1.0f, 1.6f};
        if (ability == 5) moments.back() = fine ? 2.8f : 2.6f;  // it goes off where it lies
    }
    std::vector<Shot> out;
    for (int a = 0; a < angles; ++a) {
        // Both ends are included: ten angles run from -20 to 75 in steps of about 10.6 degrees.
        const float angle = kAngleMin + (kAngleMax - kAngleMin) * float(a) / float(angles - 1);
        // Divides by the count and not by one less, so the weakest stretch is left out: three
        // steps give 2.5, 2.03 and 1.57.
        for (int s = 0; s < stretches; ++s) {
            // From the full stretch down.
            const float stretch =
                kStretchMax - (kStretchMax - kStretchMin) * float(s) / float(stretches);
            Shot base = Pull(angle, stretch);
            if (moments.empty()) {
                out.push_back(base);
                continue;
            }
            for (float m : moments) {
                Shot shot = base;
                shot.ability = m;
                out.push_back(shot);
            }
        }
    }
    return out;
}

// One run under trial: a run kept from the earlier birds plus one grid shot for the current bird.
struct Candidate {
    std::vector<Shot> shots;
    int prefix = 0;  // which run of the beam it extends
    Attempt result;
};

// Bird by bird over the grid, keeping the best few partial runs by enemies left, then
// points; stops at the first bird where some run wins.
class BeamSearch {
public:
    BeamSearch(int level, const int abilities[4], bool useAbilities, const Options& o)
        : level_(level), useAbilities_(useAbilities), o_(o) {
        for (int k = 0; k < 4; ++k) abilities_[k] = abilities[k];
        // One empty run to extend, so the first bird's candidates are exactly the grid.
        beam_.push_back({});
        done_ = o.search == Search::None;
    }

    // The jobs of the next bird; empty when the search is over.
    std::vector<Job> NextJobs() {
        // Tries each kept run with each grid shot: two kept runs and 90 shots make 180 candidates
        // in 23 jobs. Clearing the list is harmless to the winners, which are copies.
        cands_.clear();
        if (done_) return {};
        const std::vector<Shot> grid = Grid(abilities_[bird_], useAbilities_, o_.search);
        gridSize_ = int(grid.size());
        for (std::size_t p = 0; p < beam_.size(); ++p)
            for (const Shot& g : grid) {
                Candidate c;
                c.shots = beam_[p];
                c.shots.push_back(g);
                c.prefix = int(p);
                cands_.push_back(std::move(c));
            }
        std::vector<Job> jobs;
        // Candidate i lands in job i / 8 at place i % 8, and Take relies on this layout to find it
        // again.
        for (std::size_t i = 0; i < cands_.size(); i += kPlaysPerJob) {
            Job j;
            j.level = level_;
            // The first three birds are played up to the next bird; the fourth has none after it
            // and goes to the outcome.
            j.partial = bird_ < 3;
            for (std::size_t k = i; k < std::min(cands_.size(), i + kPlaysPerJob); ++k)
                j.plays.push_back({cands_[k].shots, o_.seed});
            jobs.push_back(std::move(j));
        }
        return jobs;
    }
    // Results of job `i` of the last NextJobs().
    void Take(std::size_t i, const JobResult& r) {
        // Jobs may come back in any order: attempt 3 of job 2 goes to candidate 2 * 8 + 3 = 19. A
        // job that brought no attempts leaves its candidates with the default result.
        for (std::size_t k = 0; k < r.attempts.size(); ++k)
            cands_[i * kPlaysPerJob + k].result = r.attempts[k];
    }
    // All results of this bird are in.
    void Step() {
        // Ranks the candidates, then either ends the search or picks the runs the next bird
        // extends. Call it once per bird, after Take has had each job's result.
        report_.attempts += int(cands_.size());
        std::vector<int> order(cands_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        auto better = [this](int a, int b) {
            const Attempt& x = cands_[std::size_t(a)].result;
            const Attempt& y = cands_[std::size_t(b)].result;
            if (x.won != y.won) return x.won;
            if (x.enemies != y.enemies) return x.enemies < y.enemies;
            if (x.score != y.score) return x.score > y.score;
            // The index settles ties, which makes the order total and the same from one search to
            // the next.
            return a < b;
        };
        std::sort(order.begin(), order.end(), better);
        if (bird_ == 0) {
            int wins = 0;
            for (const Candidate& c : cands_) wins += c.result.won;
            report_.firstBirdWins = gridSize_ ? double(wins) / gridSize_ : 0;
        }
        const Candidate& top = cands_[std::size_t(order.front())];
        // Ends on a win or after the fourth bird, so bird_ stays within 0 to 3. The top run is
        // reported even if it lost.
        if (top.result.won || bird_ == 3) {
            done_ = true;
            Set(report_, top);
            int wins = 0;
            // Counts the wins that share the top run's earlier shots, so the share tells how
            // forgiving the last shot is: 9 wins in a grid of 90 give 0.1.
            for (const Candidate& c : cands_) wins += c.result.won && c.prefix == top.prefix;
            report_.winningBirdWins = top.result.won && gridSize_ ? double(wins) / gridSize_ : 0;
            for (int i : order)
                if (cands_[std::size_t(i)].result.won) winners_.push_back(cands_[std::size_t(i)]);
            return;
        }
        std::vector<std::vector<Shot>> next;
        std::vector<std::pair<int, int>> seen;
        const std::size_t width = o_.search == Search::Fine ? 3 : 2;
        for (int i : order) {
            const Attempt& a = cands_[std::size_t(i)].result;
            const std::pair<int, int> key{a.enemies, a.score};
            // Runs with equal enemies and points probably did the same thing, and keeping both
            // would waste a place. From (2, 1500), (2, 1500) and (3, 900) a width of two keeps the
            // first and the third.
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            next.push_back(cands_[std::size_t(i)].shots);
            if (next.size() == width) break;
        }
        beam_ = std::move(next);
        ++bird_;
    }

    // Copies the run and its result and leaves the attempt count, win shares and replayWins alone,
    // so Verify can use it again on a finished report.
    static void Set(SearchReport& r, const Candidate& c) {
        r.won = c.result.won;
        r.score = c.result.score;
        r.stars = c.result.stars;
        r.birds = c.result.birds;
        r.enemies = c.result.enemies;
        r.shots = c.shots;
    }

    bool Done() const { return done_; }
    SearchReport& Report() { return report_; }
    // The winning runs of the last bird, best first.
    const std::vector<Candidate>& Winners() const { return winners_; }

private:
    int level_;
    int abilities_[4] = {};
    bool useAbilities_;
    // Held by reference, so the options must outlive the search.
    const Options& o_;
    int bird_ = 0;
    int gridSize_ = 0;
    bool done_ = false;
    std::vector<std::vector<Shot>> beam_;
    std::vector<Candidate> cands_;
    std::vector<Candidate> winners_;
    SearchReport report_;
};

// The runs verified from a fresh scene before one is reported and written.
constexpr std::size_t kVerify = 4;

// All the work on one level. The constructor posts the first jobs, their callbacks post the rest,
// and Finish may be called once Finished is true. The callbacks hold its address, so it must stay
// in place while jobs are out.
class LevelRun {
public:
    LevelRun(int level, const int abilities[4], const Options& o, WorkerPool& pool,
             const std::function<void(long)>& planned, const std::function<void(long)>& played)
        : o_(o),
          pool_(pool),
          planned_(planned),
          played_(played),
          best_(level, abilities, true, o),
          noAbility_(level, abilities, false, o) {
        report_.level = level;
        report_.runs = o.runs;
        // Sized before anything is posted, since each callback writes to its own places and jobs
        // can finish in any order.
        random_.resize(std::size_t(std::max(o.runs, 0)));
        // With 20 runs the jobs hold 8, 8 and 4 plays.
        for (int i = 0; i < o.runs; i += int(kPlaysPerJob)) {
            Job j;
            j.level = level;
            for (int k = i; k < std::min(o.runs, i + int(kPlaysPerJob)); ++k)
                j.plays.push_back({RandomShots(o.seed, level, k, abilities), Mix(o.seed, k)});
            Post(j, [this, i](const JobResult& r) {
                for (std::size_t k = 0; k < r.attempts.size(); ++k)
                    random_[std::size_t(i) + k] = r.attempts[k];
            });
        }
        stillProblems_.resize(kStandStillSeeds);
        for (int k = 0; k < kStandStillSeeds; ++k) {
            Job still;
            still.kind = Job::Kind::StandStill;
            still.level = level;
            const uint64_t seed = o.seed + uint64_t(k);
            still.plays.push_back({{}, seed});
            Post(still, [this, k, seed](const JobResult& r) {
                for (const std::string& p : r.problems)
                    stillProblems_[std::size_t(k)].push_back("seed " + std::to_string(seed) + ": " +
                                                             p);
            });
        }
        NextBird(best_);
        // Both searches are under way at once; each keeps its own beam, and they share just the
        // pending and attempt counts.
        NextBird(noAbility_);
    }

    bool Finished() const { return pending_ == 0; }
    const std::string& Error() const { return error_; }

    LevelReport Finish() {
        int wins = 0, three = 0;
        double birds = 0, score = 0;
        for (const Attempt& a : random_) {
            wins += a.won;
            three += a.won && a.stars >= 3;
            birds += a.birds;
            score += a.score;
        }
        // At least 1, so zero runs give rates of 0 instead of a division by zero.
        const double n = std::max<double>(double(random_.size()), 1);
        report_.winRate = wins / n;
        // A share of the wins and not of the runs: 5 wins in 20 runs, 2 of them with three stars,
        // give a win rate of 0.25 and a share of 0.4.
        report_.threeStarShare = wins ? double(three) / wins : 0;
        report_.meanBirds = birds / n;
        report_.meanScore = score / n;
        report_.standProblems.clear();
        for (const auto& p : stillProblems_)
            report_.standProblems.insert(report_.standProblems.end(), p.begin(), p.end());
        report_.standsStill = report_.standProblems.empty();
        report_.best = best_.Report();
        report_.noAbility = noAbility_.Report();
        report_.attempts = attempts_;
        return report_;
    }

private:
    void Post(const Job& j, std::function<void(const JobResult&)> take) {
        // Raised before the job is handed over, so the level cannot look finished while it is on
        // its way.
        ++pending_;
        const long plays = long(j.plays.size());
        planned_(plays);
        pool_.Post(ToJson(j).dump(), report_.level, [this, take, plays](std::string s) {
            JobResult r = ResultFromJson(json::parse(s));
            // The first error is kept and later ones are dropped; Run ends with it when it comes
            // to this level.
            if (!r.error.empty() && error_.empty()) error_ = r.error;
            attempts_ += int(plays);
            // The order matters: take may post further jobs, and lowering pending_ before it could
            // show 0 in the middle of a search. played_ comes last because it checks whether the
            // level is finished.
            take(r);
            --pending_;
            played_(plays);
        });
    }

    void NextBird(BeamSearch& s) {
        std::vector<Job> jobs = s.NextJobs();
        if (jobs.empty()) {
            // The end of the main search starts the verification; the search without abilities is
            // reported as it stands.
            if (&s == &best_) Verify();
            return;
        }
        // Counts the jobs of this bird still out. It is shared by their callbacks, and the last
        // one to arrive ranks the bird and starts the next.
        auto left = std::make_shared<std::size_t>(jobs.size());
        for (std::size_t i = 0; i < jobs.size(); ++i)
            Post(jobs[i], [this, &s, i, left](const JobResult& r) {
                s.Take(i, r);
                if (--*left == 0) {
                    s.Step();
                    NextBird(s);
                }
            });
    }

    // The best winning runs, each from a fresh scene as `sim` plays it; the first that wins
    // there is the one reported.
    void Verify() {
        const std::vector<Candidate>& w = best_.Winners();
        const std::size_t n = std::min(w.size(), kVerify);
        // Without a winning run there is nothing to confirm, and the report keeps the best losing
        // run.
        if (n == 0) return;
        verified_.assign(n, Attempt{});
        auto left = std::make_shared<std::size_t>(n);
        for (std::size_t i = 0; i < n; ++i) {
            Job j;
            j.level = report_.level;
            // One play per job, because later plays of a job follow a restart and could differ
            // from a fresh scene.
            j.plays.push_back({w[i].shots, o_.seed});
            Post(j, [this, i, left](const JobResult& r) {
                if (!r.attempts.empty()) verified_[i] = r.attempts.front();
                // Waits for all of them, so the choice goes by rank and not by arrival: if runs 1
                // and 3 win here, run 1 is reported.
                if (--*left > 0) return;
                const std::vector<Candidate>& all = best_.Winners();
                for (std::size_t k = 0; k < verified_.size(); ++k)
                    if (verified_[k].won) {
                        Candidate c = all[k];
                        // The reported numbers are those of the fresh scene, which is what
                        // replaying the written file should give.
                        c.result = verified_[k];
                        BeamSearch::Set(best_.Report(), c);
                        best_.Report().replayWins = true;
                        return;
                    }
            });
        }
    }

    const Options& o_;
    WorkerPool& pool_;
    std::function<void(long)> planned_, played_;
    LevelReport report_;
    std::vector<Attempt> random_;
    BeamSearch best_, noAbility_;
    std::vector<Attempt> verified_;
    std::vector<std::vector<std::string>> stillProblems_;  // by seed, so the order is fixed
    int pending_ = 0;
    int attempts_ = 0;
    std::string error_;
};

std::string MakeTempDir() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        std::filesystem::path p = base / ("tira-bot-" + std::to_string(rd() % 100000000));
        // Returns false for a name that already exists, so a folder of another process is not
        // taken over; another name is tried, up to 100 times. An empty result means failure.
        if (std::filesystem::create_directory(p, ec)) return p.string();
    }
    return {};
}

}  // namespace

// The layout of the replay files, which the level benchmark reads too: its keys and the order of
// the pull's two numbers must stay as they are.
json ReplayJson(int level, uint64_t seed, const std::vector<Shot>& shots) {
    return {{"level", level}, {"seed", seed}, {"shots", ShotsJson(shots)}};
}

json ToJson(const LevelReport& r, const Options& o) {
    auto search = [&](const SearchReport& s, bool withShots) {
        json j = {{"won", s.won},     {"score", s.score},         {"stars", s.stars},
                  {"birds", s.birds}, {"enemiesLeft", s.enemies}, {"attempts", s.attempts}};
        if (withShots) {
            j["replayWins"] = s.replayWins;
            j["firstBirdWinShare"] = s.firstBirdWins;
            j["winningBirdWinShare"] = s.winningBirdWins;
            j["run"] = ReplayJson(r.level, o.seed, s.shots);
        }
        return j;
    };
    // Indexed by the value of Search, so the names must follow the order of its enumerators.
    const char* names[] = {"none", "quick", "fine"};
    json j = {{"level", r.level},
              {"seed", o.seed},
              {"search", names[int(o.search)]},
              {"random",
               {{"runs", r.runs},
                {"winRate", r.winRate},
                {"threeStarShare", r.threeStarShare},
                {"meanBirds", r.meanBirds},
                {"meanScore", r.meanScore}}},
              {"standStill", {{"ok", r.standsStill}, {"problems", r.standProblems}}},
              {"attempts", r.attempts}};
    // Left out without a search, so that default values are not mistaken for a search that found
    // nothing.
    if (o.search != Search::None) {
        j["best"] = search(r.best, true);
        j["noAbility"] = search(r.noAbility, false);
    }
    return j;
}

bool Run(const Options& o, const std::function<void(const LevelReport&)>& finished,
         const std::function<void(const Progress&)>& progress, std::string& error) {
    content::LoadResult loaded = content::LoadContent(
        o.contentDir.empty() ? paths::AssetsDir() : o.contentDir, &LevelTemplateNames());
    if (!loaded) {
        error = loaded.error;
        return false;
    }
    // Read once here: every worker plays on it (a fork's copy) instead of reading it anew
    // for every job.
    const std::shared_ptr<const content::Content> content = std::move(loaded.content);
    const auto& niveles = content->contenedor.niveles;
    std::vector<int> levels = o.levels;
    if (levels.empty())
        for (int i = 1; i <= int(niveles.size()); ++i) levels.push_back(i);
    // Checked before the folder and the workers are made, and it also guards the niveles[l - 1]
    // lookup further down.
    for (int l : levels)
        if (l < 1 || l > int(niveles.size())) {
            error = "level " + std::to_string(l) + " does not exist: the content has levels 1 to " +
                    std::to_string(niveles.size());
            return false;
        }
    // The plays' save file goes to a folder of their own, never the player's.
    const std::string data = MakeTempDir();
    if (data.empty()) {
        error = "could not make a temporary folder";
        return false;
    }
    // Declared before the pool and so destroyed after it: the folder goes once the pool is gone,
    // on each way out of the function.
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{data};
    log::SetQuiet(true);
    // Captures by reference, which holds because the content, the folder name and the options all
    // outlive the pool.
    WorkerPool pool(o.threads, [&o, &data, &content](const std::string& job) {
        return ToJson(RunJob(JobFromJson(json::parse(job)), content, o.contentDir, data)).dump();
    });
    Progress p;
    p.levels = int(levels.size());
    // Held by pointer, since the callbacks keep each LevelRun's address and a growing vector would
    // move the objects themselves.
    std::vector<std::unique_ptr<LevelRun>> runs;
    std::size_t reported = 0;
    // Reports go out in level order, each as soon as it and those before it are done.
    auto flush = [&] {
        // Stops at the first unfinished level: if level 3 is done before level 2, its report
        // waits.
        while (reported < runs.size() && runs[reported]->Finished()) {
            if (!runs[reported]->Error().empty()) throw std::runtime_error(runs[reported]->Error());
            LevelReport r = runs[reported]->Finish();
            // A replay is written just for a run that won again from a fresh scene; level 7 goes
            // to /007.json.
            if (!o.replaysDir.empty() && r.best.replayWins) {
                char name[32];
                std::snprintf(name, sizeof name, "/%03d.json", r.level);
                std::ofstream f(o.replaysDir + name);
                f << ReplayJson(r.level, o.seed, r.best.shots).dump() << "\n";
                if (!f) throw std::runtime_error("could not write " + o.replaysDir + name);
            }
            ++p.levelsDone;
            finished(r);
            ++reported;
        }
    };
    // The plan grows during the run, as each bird's jobs are known only after the one before, so
    // the done share can fall back.
    auto planned = [&](long n) { p.attemptsPlanned += n; };
    auto played = [&](long n) {
        p.attemptsDone += n;
        // Reports go out before the progress call, so levelsDone already counts a level that this
        // result completed.
        flush();
        if (progress) progress(p);
    };
    for (int l : levels) {
        int abilities[4] = {};
        const auto& slots = niveles[std::size_t(l - 1)].tipoDePersonajes;
        // The bird in the last slot is launched first.
        for (int k = 0; k < 4; ++k) {
            // Birds are counted in launch order and slots from the other end. With two slots
            // filled, birds 0 and 1 get 0, and birds 2 and 3 get slots 1 and 0.
            const int slot = 3 - k;
            abilities[k] = slot < int(slots.size()) ? slots[std::size_t(slot)].tipoDeHabilidad : 0;
        }
        runs.push_back(std::make_unique<LevelRun>(l, abilities, o, pool, planned, played));
    }
    try {
        // Levels finish in order: each job goes by its level first.
        pool.Drain();
        flush();
    } catch (const std::exception& e) {
        // Errors thrown by flush come out here as well, so the log must be restored on this path
        // too. Levels already reported stay reported.
        log::SetQuiet(false);
        error = e.what();
        return false;
    }
    log::SetQuiet(false);
    return true;
}

}  // namespace tira::bot
