// The game's event trace: one JSON object per line, for `tirachinas sim`, the scenario
// tests and the browser console. Game code reports what happened; nothing is written (and
// nothing is built) until a sink is set.
//
//   trace::Event("launch").Int("bird", personaje).Num("force", force).Num("vx", v.x);
//   trace::Event("block_broken").Int("index", i);
//
// The line is written when the Event goes out of scope:
//   {"t":3.4722,"ev":"launch","bird":3,"force":25,"vx":21.6,"vy":12.5}
// `t` is game seconds since the level scene opened (trace::SetOrigin).
//
// The events and who reports them (keys after "ev"):
//   seated      bird                      CanvasGameManager, a bird is ready on the slingshot
//   launch      bird, force, vx, vy       Ball, at the launch
//   ability     bird, kind                Ball, an in-flight ability is used
//   block_broken index                    Bloques, when a block bursts (its index in listBloques)
//   enemy_died  index, points             Enemy, after gm->Puntos() (points: gm->puntosUltimos)
//   score       score                     CanvasGameManager, whenever the label shows the score
//   won, lost                             CanvasGameManager, entering the Won and Lost states
//   results     score, stars, coins       CanvasGameManager, the results panel opens
//   coins       total                     CanvasGameManager, Ads.coins changed
//   saved       coins, cantidad           CanvasGameManager, after Ads.Guardar() wrote the file
//   save_failed reason                    CanvasGameManager, Ads.Guardar() could not write it
//   records     level, best, next         CanvasGameManager, the level records were written
//   timescale   value                     CanvasGameManager, the time scale changed
//   boost, buy  ability                   CanvasGameManager, a bar charge used, a charge bought
//   restart, next_level, pause, resume, exit   CanvasGameManager
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tira::trace {

using Sink = std::function<void(std::string_view line)>;

// Where lines go; an empty sink switches the trace off.
void SetSink(Sink sink);
// True when a sink is set: skip work that only feeds the trace.
bool On();
// Game time that counts as t = 0 (the level scene sets it when it opens).
void SetOrigin(double gameTime);
double Origin();

class Event {
public:
    explicit Event(std::string_view ev);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& Int(std::string_view key, long long v);
    Event& Num(std::string_view key, double v);  // NaN and infinities come out as null
    Event& Bool(std::string_view key, bool v);
    Event& Str(std::string_view key, std::string_view v);
    Event& Ints(std::string_view key, std::span<const int> v);

private:
    void Key(std::string_view key);
    std::string line_;
    bool on_;
};

// Captures the lines while it lives (tests); restores the previous sink after.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    std::vector<std::string> lines;
    // Lines whose "ev" is `ev`.
    std::vector<std::string> Of(std::string_view ev) const;
    bool Has(std::string_view ev) const { return !Of(ev).empty(); }

private:
    Sink previous_;
};

// A number field of a trace line ("t", "score"...); `fallback` when it is missing.
double Field(std::string_view line, std::string_view key, double fallback = -1);

}  // namespace tira::trace
