// `tirachinas bot`: measures levels (a random player, a best-run search with and without
// abilities, the stand-still check); one JSON object per level, a table on stderr.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "cli.h"
#include "platform/core/log.h"
#include "scenes/level_bot.h"

namespace tira::cli {
namespace {

// Splits at the first dash and requires stoi to use up both halves, so "3-7" gives a = 3 and b =
// 7, while "3-7x", "0-4" and "7-3" are refused. A leading dash leaves the first half empty; stoi
// throws on that and on overflow, and the catch turns both into a plain failure. a and b may
// already have changed when it fails.
int ParseRange(const std::string& v, int& a, int& b) {
    const std::size_t dash = v.find('-');
    if (dash == std::string::npos) return 0;
    try {
        std::size_t n1 = 0, n2 = 0;
        a = std::stoi(v.substr(0, dash), &n1);
        b = std::stoi(v.substr(dash + 1), &n2);
        return n1 == dash && n2 == v.size() - dash - 1 && a >= 1 && b >= a;
    } catch (...) {
        return 0;
    }
}

void Row(const bot::LevelReport& r, bool searched) {
    // Rounds a share to the nearest whole percent: 0.666 becomes 66.6 + 0.5, cut to 67.
    auto pct = [](double v) { return int(v * 100 + 0.5); };
    // The dashes stay in the row when no search ran, so the columns still line up.
    char best[48] = "-", none[32] = "-", first[8] = "-", winning[8] = "-";
    if (searched) {
        // A trailing "!" marks a winning run whose replayWins is false; without a win the cell
        // shows the enemies left instead.
        if (r.best.won)
            std::snprintf(best, sizeof best, "%6d %d* %db%s", r.best.score, r.best.stars,
                          r.best.birds, r.best.replayWins ? "" : "!");
        else
            std::snprintf(best, sizeof best, "no win (%d left)", r.best.enemies);
        if (r.noAbility.won)
            std::snprintf(none, sizeof none, "%d* %db", r.noAbility.stars, r.noAbility.birds);
        else
            std::snprintf(none, sizeof none, "no win");
        std::snprintf(first, sizeof first, "%d%%", pct(r.best.firstBirdWins));
        std::snprintf(winning, sizeof winning, "%d%%", pct(r.best.winningBirdWins));
    }
    std::fprintf(stderr, "%5d %5d%% %5d%% %5.2f %7.0f  %-17s %6s %6s  %-8s %s\n", r.level,
                 pct(r.winRate), pct(r.threeStarShare), r.meanBirds, r.meanScore, best, first,
                 winning, none, r.standsStill ? "yes" : "NO");
}

int RunBot(const Args& args) {
    bot::Options b;
    int from = 0, to = 0;
    bool all = false;
    std::string out;
    Options o(args);
    while (o.Next()) {
        if (o.Name() == "--level") {
            from = to = o.Int(1, 1000000);
        } else if (o.Name() == "--levels") {
            std::string v = o.Value();
            if (!ParseRange(v, from, to))
                throw UsageError{"option --levels wants A-B (1 <= A <= B), not '" + v + "'"};
        } else if (o.Name() == "--all") {
            all = true;
        } else if (o.Name() == "--content") {
            b.contentDir = o.Value();
        } else if (o.Name() == "--runs") {
            b.runs = o.Int(0, 10000000);
        } else if (o.Name() == "--seed") {
            b.seed = o.U64();
        } else if (o.Name() == "--threads") {
            b.threads = o.Int(1, 4096);
        } else if (o.Name() == "--out") {
            out = o.Value();
        } else if (o.Name() == "--replays") {
            b.replaysDir = o.Value();
        } else if (o.Name() == "--search") {
            std::string v = o.Value();
            if (v == "none")
                b.search = bot::Search::None;
            else if (v == "quick")
                b.search = bot::Search::Quick;
            else if (v == "fine")
                b.search = bot::Search::Fine;
            else
                throw UsageError{"option --search wants none, quick or fine, not '" + v + "'"};
        } else {
            o.Unknown();
        }
    }
    // from stays 0 until --level or --levels sets it to at least 1. The two sides are equal when
    // nothing was chosen, or when --all came together with a level or range; both are refused.
    if (all == (from > 0)) throw UsageError{"bot needs one of --level N, --levels A-B or --all"};
    // With --all, from is still 0, so the loop ends at once and b.levels stays empty.
    for (int l = from; l >= 1 && l <= to; ++l) b.levels.push_back(l);

    std::ofstream file;
    if (!out.empty()) {
        // Opened before the measuring starts, so a path that cannot be written fails at once and
        // not after a long run.
        file.open(out, std::ios::trunc);
        if (!file) {
            std::fprintf(stderr, "tirachinas: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    const bool tty = log::StderrIsTerminal();
    const auto t0 = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    std::fprintf(
        stderr,
        "level   win  3star birds   score  best run           1st-b  win-b  no-abil. still\n");
    bool progressShown = false;
    // Wipes the progress line before other text goes to stderr, or a table row would land on top
    // of the bar. The flag keeps the escape codes out of a redirected stderr, where no bar is
    // drawn.
    auto clearProgress = [&] {
        if (progressShown) std::fprintf(stderr, "\r\033[K");
        progressShown = false;
    };
    long attempts = 0;
    auto finished = [&](const bot::LevelReport& r) {
        clearProgress();
        Row(r, b.search != bot::Search::None);
        const std::string line = bot::ToJson(r, b).dump() + "\n";
        if (file.is_open()) {
            file << line;
            // Flushed per level, so the finished levels are already out if a long run is
            // interrupted.
            file.flush();
        } else {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
        }
    };
    // Starting below zero lets the first progress call pass the 0.1 s test.
    double lastDraw = -1;
    auto progress = [&](const bot::Progress& p) {
        // Stored before the terminal test, because the closing summary needs the count even when
        // no bar is shown.
        attempts = p.attemptsDone;
        if (!tty) return;
        const double now = seconds();
        if (now - lastDraw < 0.1) return;
        lastDraw = now;
        const int width = 30;
        const double share =
            p.attemptsPlanned > 0 ? double(p.attemptsDone) / double(p.attemptsPlanned) : 0;
        // A share of 0.5 gives 15 marks, which resize fills up to 30 with dots; resize would also
        // cut a bar that came out too long.
        std::string bar(std::size_t(width * share), '#');
        bar.resize(width, '.');
        std::fprintf(stderr, "\r\033[K[%s] levels %d/%d, attempts %ld/%ld, %.0f/s", bar.c_str(),
                     p.levelsDone, p.levels, p.attemptsDone, p.attemptsPlanned,
                     now > 0 ? double(p.attemptsDone) / now : 0.0);
        progressShown = true;
    };
    std::string error;
    const bool ok = bot::Run(b, finished, progress, error);
    clearProgress();
    if (!ok) {
        std::fprintf(stderr, "tirachinas: %s\n", error.c_str());
        return 1;
    }
    const double s = seconds();
    std::fprintf(stderr, "%ld attempts in %.1f s: %.0f attempts/s\n", attempts, s,
                 s > 0 ? double(attempts) / s : 0.0);
    // A failed stream stays failed, so this one test after the run covers the lines of every
    // level.
    if (file.is_open() && !file) {
        std::fprintf(stderr, "tirachinas: writing %s failed\n", out.c_str());
        return 1;
    }
    return 0;
}

const Registrar reg({"bot",
                     "bot (--level N | --levels A-B | --all) [--content DIR] [--runs R] [--seed S] "
                     "[--threads T] [--out FILE] [--search none|quick|fine] [--replays DIR]",
                     RunBot});

}  // namespace
}  // namespace tira::cli
