/*
 * Plays a level without a window by feeding scripted pointer input to a headless runner, frame by
 * frame. RunLevelSim opens the scene through OpenLevel, lets PlayOpenLevel run it and closes with
 * a trace line. In between, the driver turns shots, boosts, ability presses and the continue
 * button into queued pointer steps and takes at most one per frame. It reads the game's state from
 * CanvasGameManager::gm afresh each frame, and new input waits until the queue is empty.
 * PlayOpenLevel needs a runtime whose level scene is already loaded.
 */
#include "level_sim.h"

#include "platform/render/window.h"

#include <cmath>
#include <cstdlib>
#include <deque>

#include "bird/ball.h"
#include "level/canvas_game_manager.h"
#include "level/trace.h"
#include "menu/ads.h"
#include "menu/level_manager.h"
#include "platform/core/runner.h"
#include "platform/render/camera.h"
#include "platform/render/frame_stats.h"
#include "platform/ui/ui.h"
#include "profile/level_records.h"
#include "runtime.h"
#include "scenes.h"

namespace tira {

namespace {

// A drag is spread over this many moves. With the press, the held frame and the release, a shot
// takes 11 frames.
constexpr int kDragFrames = 8;

// The mean of the four screen corners, which is the middle of the rectangle however the canvas is
// scaled.
Vector2 Centre(const RectTransform& rt) {
    Vector2 c[4];
    rt.ScreenCorners(c);
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
}

// Without a main camera the answer is (0, 0), so a step still has a position to send.
Vector2 ToScreen(Vector3 world) {
    Camera* cam = Camera::Main();
    if (!cam) return {};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// One pointer step of the script, run on its own frame.
struct Step {
    // `where` is called on the frame the step runs, not when it is queued, so the point follows
    // the camera or the button as it is by then.
    enum class Kind { Press, Move, Release } kind;
    std::function<Vector2()> where;
};

// Holds the options by reference, so they must outlive the driver. The queue and the launch watch
// start empty, which is why PlayOpenLevel makes a new driver for each play.
class Driver {
public:
    Driver(Runtime& rt, const SimOptions& o) : rt_(rt), o_(o), run_(rt.engine) {}

    void Run(SimResult& r) {
        Engine& e = rt_.engine;
        const double start = e.time.time;
        std::size_t next = 0;
        // Unscaled times at which the results or the loss were first seen; -1 means not yet.
        double resultsAt = -1, lostAt = -1;
        const double unscaled0 = e.time.unscaledTime;
        for (;;) {
            CanvasGameManager* gm = CanvasGameManager::gm;
            const double t = e.time.time - start;
            const double real = e.time.unscaledTime - unscaled0;
            // Game time stands still while the time scale is 0, so unscaled time sets a second
            // limit: with `until` at 60 the loop also ends after 180 unscaled seconds.
            if (t >= o_.until || real > double(o_.until) + 120) break;
            if (gm && resultsAt < 0 && gm->botonActivables[1] &&
                gm->botonActivables[1]->Interactable() && gm->Confirmado())
                resultsAt = real;
            if (gm && lostAt < 0 && gm->perdiste && gm->perdiste->ActiveSelf()) lostAt = real;
            // Counted in unscaled time, so the second passes even if the panel has stopped the
            // game clock.
            if ((resultsAt >= 0 && real - resultsAt >= 1) || (lostAt >= 0 && real - lostAt >= 1))
                break;
            if (o_.end != SimEnd::Results && gm && (gm->Confirmado() || lostAt >= 0)) break;
            // Every condition guards against stopping early: an unfinished drag, a launch not yet
            // seen or an ability still due would be cut off. With no enemies left the play runs
            // on, so that the win can be confirmed.
            if (o_.end == SimEnd::NextBird && gm && next == o_.actions.size() && steps_.empty() &&
                !watching_ && abilities_.empty() && Ready(*gm) && gm->enemigos &&
                gm->enemigos->ChildCount() > 0)
                break;

            if (gm && steps_.empty()) {
                // One choice per frame, in order of urgency: the continue button, an ability that
                // has fallen due, then the next scripted action. An ability not yet due does not
                // hold back the next action.
                if (o_.confirm && gm->Ganado() && !gm->Confirmado() && Arrived(*gm)) {
                    Click(gm->botonSiguiente);
                } else if (!abilities_.empty() && t >= abilities_.front().at) {
                    // The entry is removed before its button is looked up, so an ability whose
                    // bird is already gone is dropped instead of blocking the queue.
                    Ball* b = BirdBall(*gm, abilities_.front().bird);
                    abilities_.pop_front();
                    if (b && b->botonHabilidad)
                        Click(b->botonHabilidad->gameObject().GetComponent<RectTransform>());
                } else if (next < o_.actions.size() && Ready(*gm)) {
                    const SimAction& a = o_.actions[next++];
                    if (a.kind == SimAction::Kind::Boost) {
                        // Boosts count from 1 and the array from 0: boost 3 presses
                        // botonesHabilidades[2].
                        Button* b = gm->botonesHabilidades[a.boost - 1];
                        if (b) Click(b->gameObject().GetComponent<RectTransform>());
                    } else {
                        Shoot(*gm, a);
                    }
                }
            }
            // Runs before a step is taken, so it finds the queue empty only once the release has
            // had its own frame. Otherwise a bird still on the seat would pass for one that sprang
            // back.
            WatchLaunch(gm, t);
            if (!steps_.empty()) {
                Step s = std::move(steps_.front());
                steps_.pop_front();
                Vector2 p = s.where();
                if (s.kind == Step::Kind::Press) run_.PressAt(0, p);
                if (s.kind == Step::Kind::Move) run_.MoveAt(0, p);
                if (s.kind == Step::Kind::Release) run_.ReleaseAt(0, p);
            }
            run_.Step(1);
        }
        CanvasGameManager* gm = CanvasGameManager::gm;
        r.seconds = e.time.time - start;
        if (gm) {
            r.score = gm->score;
            r.spawn = gm->spawn;
            r.enemies = gm->enemigos ? gm->enemigos->ChildCount() : 0;
            // Loss is tested first, so a visible loss panel decides the outcome even if Ganado()
            // is true.
            if (gm->perdiste && gm->perdiste->ActiveSelf())
                r.outcome = "lost";
            else if (gm->Ganado())
                r.outcome = "won";
        }
        // Stars and coins are worked out from the score for a win only; a lost or unfinished play
        // keeps its zeros.
        if (r.outcome == "won") {
            r.stars = profile::EstrellasGanado(r.score);
            r.coins = profile::CoinsPorEstrellas(r.stars);
        }
    }

private:
    struct PendingAbility {
        double at;
        int bird;
    };

    static Ball* BirdBall(const CanvasGameManager& gm, int i) {
        return i >= 0 && i < 4 && gm.pelotas[i] ? gm.pelotas[i]->GetComponent<Ball>() : nullptr;
    }

    // A shot needs normal time, a closed shop and a pickable bird on the seat. `spawn` counts the
    // birds left and the seated one is at spawn - 1, so 4 means pelotas[3], and 0 is refused
    // before the array is read.
    bool Ready(const CanvasGameManager& gm) const {
        if (gm.spawn < 1 || rt_.engine.time.timeScale != 1) return false;
        if (gm.shop && gm.shop->ActiveSelf()) return false;
        GameObject* p = gm.pelotas[gm.spawn - 1];
        Ball* b = BirdBall(gm, gm.spawn - 1);
        return p && b && b->isPickable && p->CompareTag("Pelota") && !gm.isPickable2;
    }

    // True when the continue button is within half a unit of (-150, 130): (-150.3, 129.8) passes,
    // (-151, 130) does not. A press before that could land beside its final place.
    static bool Arrived(const CanvasGameManager& gm) {
        if (!gm.botonSiguiente) return false;
        Vector2 p = gm.botonSiguiente->AnchoredPosition();
        return std::fabs(p.x + 150) < 0.5f && std::fabs(p.y - 130) < 0.5f;
    }

    void Click(RectTransform* rt) {
        if (!rt) return;
        // The button may be gone by the time the steps run, so they hold a Ref and test it again
        // instead of keeping the bare pointer.
        Ref<RectTransform> ref(rt);
        auto at = [ref] { return ref ? Centre(*ref.Get()) : Vector2{}; };
        steps_.push_back({Step::Kind::Press, at});
        steps_.push_back({Step::Kind::Release, at});
    }

    void Shoot(const CanvasGameManager& gm, const SimAction& a) {
        const int bird = gm.spawn - 1;
        GameObject* p = gm.pelotas[bird];
        GameObject* seat = gm.elasticoEstatico;
        if (!p || !seat) return;
        const Vector3 from = p->Position();
        // The drag starts at the bird itself but ends relative to the seat, so the same dx and dy
        // give the same release point wherever the bird was resting.
        const Vector3 to = seat->Position() + Vector3{a.dx, a.dy, 0};
        steps_.push_back({Step::Kind::Press, [from] { return ToScreen(from); }});
        for (int i = 1; i <= kDragFrames; ++i) {
            // Goes from 1/8 to 8/8 of the way: from (0, 0) to (-4, -2), the second move is at (-1,
            // -0.5).
            const float k = float(i) / kDragFrames;
            const Vector3 q = from + (to - from) * k;
            steps_.push_back({Step::Kind::Move, [q] { return ToScreen(q); }});
        }
        steps_.push_back({Step::Kind::Move, [to] { return ToScreen(to); }});  // hold a frame
        steps_.push_back({Step::Kind::Release, [to] { return ToScreen(to); }});
        watching_ = true;
        // WatchLaunch compares against this count to tell that the bird has left.
        watchSpawn_ = gm.spawn;
        watchBird_ = bird;
        watchAbility_ = a.habilidad;
    }

    // A launch shows as one bird fewer; its ability press is counted from then.
    void WatchLaunch(const CanvasGameManager* gm, double t) {
        if (!watching_ || !gm) return;
        // If `spawn` was 4 at the shot and is 3 at t = 6.2, an ability delay of 0.5 queues a press
        // at 6.7 for bird 3.
        if (gm->spawn < watchSpawn_) {
            watching_ = false;
            if (watchAbility_) abilities_.push_back({t + double(*watchAbility_), watchBird_});
        } else if (steps_.empty() && rt_.engine.time.timeScale == 1 && BirdBall(*gm, watchBird_) &&
                   BirdBall(*gm, watchBird_)->isPickable) {
            watching_ = false;  // it sprang back to the seat
        }
    }

    Runtime& rt_;
    const SimOptions& o_;
    HeadlessRunner run_;
    std::deque<Step> steps_;
    std::deque<PendingAbility> abilities_;
    bool watching_ = false;
    int watchSpawn_ = 0, watchBird_ = 0;
    std::optional<float> watchAbility_;
};

}  // namespace

// Accepts two or three finite numbers and leaves `shot` untouched on failure. "-3,-1.5,0.4" gives
// dx, dy and a delay; "1,2," fails on its empty last part and "1,2,-1" on the negative delay.
bool ParseShot(std::string_view text, SimAction& shot) {
    float v[3] = {};
    int n = 0;
    std::size_t from = 0;
    for (;;) {
        std::size_t comma = text.find(',', from);
        std::string part(
            text.substr(from, comma == std::string_view::npos ? text.npos : comma - from));
        char* end = nullptr;
        float f = std::strtof(part.c_str(), &end);
        // n == 3 here means a fourth number has turned up. strtof stops at the first character it
        // can't use, so the end pointer must have reached the end of the part: "2x" is refused.
        if (n == 3 || part.empty() || end != part.c_str() + part.size() || !std::isfinite(f))
            return false;
        v[n++] = f;
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (n < 2 || (n == 3 && v[2] < 0)) return false;
    shot = SimAction{};
    shot.dx = v[0];
    shot.dy = v[1];
    if (n == 3) shot.habilidad = v[2];
    return true;
}

std::unique_ptr<Runtime> OpenLevel(const SimOptions& o, SimResult& r,
                                   const std::function<void(Runtime&)>& beforeScene) {
    RuntimeOptions ro;
    ro.headless = true;
    ro.contentDir = o.contentDir;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed;
    ro.width = o.width;
    ro.height = o.height;
    ro.memoryPrefs = o.memoryPrefs;
    ro.level = o.level;
    ro.loaded = o.loaded;
    std::string error;
    bool badOption = false;
    std::unique_ptr<Runtime> rt = Runtime::Create(ro, error, &badOption);
    if (!rt) {
        r.status = badOption ? SimResult::Status::BadArguments : SimResult::Status::ContentError;
        r.error = error;
        return nullptr;
    }
    if (beforeScene) beforeScene(*rt);
    RegisterScenes(*rt);
    // Set before the scene is loaded, because building the scene is what needs to know the level.
    LevelManager::nivel = o.level;
    rt->engine.LoadSceneNow(1);
    return rt;
}

void PlayOpenLevel(Runtime& rt, const SimOptions& o, SimResult& r) {
    Driver d(rt, o);
    d.Run(r);
}

SimResult RunLevelSim(const SimOptions& o, const std::function<void(std::string_view)>& out) {
    SimResult r;
    // Declared before the runtime: it outlives the engine it is added to.
    std::unique_ptr<FrameStats> stats;
    // The sink holds `out` by reference, so it is cleared on both ways out of the function, before
    // that reference can dangle.
    trace::SetSink([&out](std::string_view line) {
        if (out) out(line);
    });
    std::unique_ptr<Runtime> rt = OpenLevel(o, r, [&](Runtime& opened) {
        if (o.frameStats.empty()) return;
        stats = std::make_unique<FrameStats>(opened.render);
        opened.engine.AddSystem(stats.get());
    });
    if (!rt) {
        trace::SetSink({});
        return r;
    }
    PlayOpenLevel(*rt, o, r);
    // Taken while the statistics are still attached, since they are handed to the picture writer
    // too.
    if (!o.screenshot.empty())
        r.pictureFailed = SaveFramePicture(rt->engine, rt->render, o.screenshot, stats.get()) != 0;
    if (stats) {
        // Detached before the file is written and before `stats` goes away, so the engine is not
        // left with a pointer to it.
        rt->engine.RemoveSystem(stats.get());
        if (!stats->Write(o.frameStats)) r.pictureFailed = true;
    }
    trace::Event("end")
        .Str("outcome", r.outcome)
        .Int("score", r.score)
        .Int("stars", r.stars)
        .Int("coins", r.coins)
        .Int("spawn", r.spawn)
        .Int("enemies", r.enemies)
        .Int("wallet", Ads::coins);
    trace::SetSink({});
    return r;
}

}  // namespace tira
