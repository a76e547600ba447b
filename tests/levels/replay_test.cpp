// Every shipped level, played headless by the real game binary: its structures stand still
// until the first shot, and its recorded run (assets/replays/NNN.json) wins it with three
// stars and the level's four birds.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_binary.h"
#include "temp_dir.h"

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

using tira::testutil::GameBinary;
using tira::testutil::kAssets;
using tira::testutil::LevelFiles;
using tira::testutil::Quote;
using tira::testutil::ReadJson;

struct SimRun {
    std::vector<json> events;        // every trace line
    std::vector<std::string> lines;  // as printed
    json end;                        // the last one, {"ev":"end",...}
    int status = -1;
    std::string command;
    std::string trouble;  // what went wrong in reading the run, if anything
};

// Runs `tirachinas sim` with a profile of its own, so no run sees another's records; `env`:
// shell assignments before the command.
SimRun Sim(int level, const std::vector<std::string>& extra, const std::string& env = "") {
    SimRun run;
    const std::string bin = GameBinary();
    if (bin.empty()) return run;
    tira::testutil::TempDir data;
    if (data.Path().empty()) {
        run.trouble = "no data folder for the run";
        return run;
    }
    std::ostringstream cmd;
    cmd << env << Quote(bin) << " sim --level " << level << " --data-dir " << Quote(data.Path());
    for (const std::string& a : extra) cmd << ' ' << Quote(a);
    run.command = cmd.str();
    FILE* p = popen(run.command.c_str(), "r");
    if (!p) {
        run.trouble = std::string("popen: ") + std::strerror(errno);
        return run;
    }
    std::string line;
    char buf[4096];
    for (;;) {
        errno = 0;
        if (!fgets(buf, sizeof buf, p)) {
            // A signal in the middle of a read is no end of the output.
            if (ferror(p) && errno == EINTR) {
                clearerr(p);
                continue;
            }
            if (ferror(p)) run.trouble += std::string("reading: ") + std::strerror(errno) + "\n";
            break;
        }
        line += buf;
        if (line.back() != '\n') continue;
        line.pop_back();
        json e = json::parse(line, nullptr, false);
        if (e.is_object())
            run.events.push_back(e);
        else
            run.trouble += "not a trace line: " + line + "\n";
        run.lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) run.trouble += "cut off: " + line + "\n";
    run.status = pclose(p);
    if (!run.events.empty() && run.events.back().value("ev", "") == "end")
        run.end = run.events.back();
    return run;
}

// Everything needed to tell why a run failed: what ran, how it ended, what it printed.
std::string Describe(const SimRun& run) {
    std::ostringstream out;
    out << "\n  command: " << run.command << "\n  status: ";
    if (run.status == -1)
        out << "not run";
    else if (WIFEXITED(run.status))
        out << "exit " << WEXITSTATUS(run.status);
    else if (WIFSIGNALED(run.status))
        out << "killed by signal " << WTERMSIG(run.status);
    else
        out << run.status;
    if (!run.trouble.empty()) out << "\n  trouble: " << run.trouble;
    out << "\n  trace (" << run.lines.size() << " lines):";
    for (const std::string& l : run.lines) out << "\n    " << l;
    return out.str();
}

// The command line of a recorded run: its seed, then each shot with its ability press.
std::vector<std::string> ReplayArgs(const json& replay) {
    std::vector<std::string> args;
    if (replay.contains("seed")) args = {"--seed", std::to_string(replay["seed"].get<long>())};
    for (const json& shot : replay["shots"]) {
        std::ostringstream s;
        s << shot["pull"][0].get<double>() << ',' << shot["pull"][1].get<double>();
        if (shot.contains("ability")) s << ',' << shot["ability"].get<double>();
        args.push_back("--shot");
        args.push_back(s.str());
    }
    return args;
}

class Level : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_FALSE(GameBinary().empty()) << "no game binary: set TIRA_BINARY";
        files_ = LevelFiles();
        layout_ = ReadJson(kAssets + "/" + files_[std::size_t(GetParam()) - 1]);
        ASSERT_TRUE(layout_.is_object());
    }
    std::vector<std::string> files_;
    json layout_;
};

TEST_P(Level, StandsStillUntilTheFirstShot) {
    // Enemies turn dynamic 1.5 s after they arrive (at 3 s), blocks at 3.5 s: a piece placed
    // in the air or inside another falls or is pushed out by then. A round enemy on a top
    // that is not quite level rolls off much later, so wait as long as an attempt lasts.
    SimRun run = Sim(GetParam(), {"--until", "30"});
    ASSERT_EQ(run.status, 0) << Describe(run);
    ASSERT_TRUE(run.end.is_object()) << Describe(run);
    // Nothing launched, so a broken block is the only source of points.
    EXPECT_EQ(run.end["score"], 0) << "a block broke:" << Describe(run);
    EXPECT_EQ(run.end["enemies"].get<std::size_t>(), layout_["posicionesEnemigos"].size())
        << "an enemy died:" << Describe(run);
}

TEST_P(Level, RecordedRunWinsWithThreeStarsAndItsFourBirds) {
    char name[32];
    std::snprintf(name, sizeof name, "/replays/%03d.json", GetParam());
    json replay = ReadJson(kAssets + name);
    ASSERT_TRUE(replay.is_object()) << "no recorded run " << name;
    ASSERT_LE(replay["shots"].size(), 4u) << "a level has four birds";
    SimRun run = Sim(GetParam(), ReplayArgs(replay));
    ASSERT_EQ(run.status, 0) << Describe(run);
    ASSERT_TRUE(run.end.is_object()) << Describe(run);
    EXPECT_EQ(run.end["outcome"], "won") << Describe(run);
    EXPECT_EQ(run.end["spawn"], 4 - int(replay["shots"].size()))
        << "every shot launched:" << Describe(run);
    EXPECT_EQ(run.end["enemies"], 0) << Describe(run);
    EXPECT_GE(run.end["score"].get<long>(), 50000)
        << "a recorded run earns three stars:" << Describe(run);
}

// Half widths of what the player must see, from the pictures' sizes.
double PieceHalfWidth(const json& block) {
    const int shape = block["tipoDeBloque"].get<int>() % 5;
    const bool upright = std::abs(block["rotacionesObjectosZ"].get<double>() - 90) < 1;
    const double length = shape == 0 ? 4.0 : shape == 1 ? 2.0 : 1.0;
    return (upright ? 0.5 : length) / 2 * block["sizeObjectos"][0].get<double>();
}

TEST_P(Level, StartViewShowsEveryPieceAndThePanReachesTheSlingshot) {
    // A 16:9 screen; the view is sizeCamera high on each side of y -0.7.
    const double aspect = 1.777, margin = 1.5;
    const double size = layout_["sizeCamera"].get<double>();
    const double start = layout_["camaraInicial"][0].get<double>();
    const double left = layout_["limiteIzquierdaCamera"].get<double>();
    const double halfW = size * aspect;
    EXPECT_GE(size, 10.0);
    EXPECT_LE(left, start);
    struct Piece {
        double x, halfWidth;
        const char* what;
    };
    std::vector<Piece> pieces;
    for (const json& b : layout_["posicioneses"])
        pieces.push_back({b["posicionesObjectos"][0].get<double>(), PieceHalfWidth(b), "block"});
    const double enemyHalf[] = {0.5, 0.7, 0.55, 0.65};
    for (const json& e : layout_["posicionesEnemigos"])
        pieces.push_back({e["posicionesEnemigos"][0].get<double>(),
                          enemyHalf[e["tipoDeEnemigo"].get<int>() & 3], "enemy"});
    for (const json& t : layout_["posicionesTanques"])
        pieces.push_back({t["posicionesTanques"][0].get<double>(), 0.6, "tank"});
    // At the left limit the waiting birds are on screen, and the slingshot is even at the
    // closest zoom of the player's range (10).
    const double sling = layout_["posicionHonda"][0].get<double>();
    double leftmost = sling;
    for (const json& p : layout_["posicionesPajaros"])
        leftmost = std::min(leftmost, p[0].get<double>() - 0.8);
    EXPECT_LE(left - halfW, leftmost);
    EXPECT_LE(left - 10 * aspect, sling - 1.0);
    // While the player aims, the camera follows the bird on the slingshot as far as the left
    // limit. Where a view within the player's zoom range could show the birds and every piece
    // and still keep the slingshot in reach, that limit must show every piece too.
    double rightmost = leftmost;
    for (const Piece& p : pieces) rightmost = std::max(rightmost, p.x + p.halfWidth + margin);
    const double fitHalfW = std::max((rightmost - leftmost) / 2, 10 * aspect);
    std::vector<double> views = {start};
    if (fitHalfW <= 16 * aspect && leftmost + fitHalfW - 10 * aspect <= sling - 1.0)
        views.push_back(left);
    for (double view : views)
        for (const Piece& p : pieces) {
            EXPECT_LE(p.x + p.halfWidth + margin, view + halfW)
                << p.what << " at x " << p.x << " from camera x " << view;
            EXPECT_GE(p.x - p.halfWidth, view - halfW)
                << p.what << " at x " << p.x << " from camera x " << view;
        }
}

// One case per level that container.json lists.
INSTANTIATE_TEST_SUITE_P(Shipped, Level, testing::Range(1, int(LevelFiles().size()) + 1),
                         [](const testing::TestParamInfo<int>& i) {
                             char n[8];
                             std::snprintf(n, sizeof n, "L%02d", i.param);
                             return std::string(n);
                         });

TEST(Replays, TheSameRunGivesTheSameTraceInEveryProcess) {
    // Each process lays its memory out elsewhere, and here fresh memory holds other bytes in
    // each (glibc's and the address sanitizer's fill): an outcome that hangs on addresses or on
    // memory never written shows as two traces that differ.
    const int level = 247;  // a map of many pieces, once seen to fail standing still
    char name[32];
    std::snprintf(name, sizeof name, "/replays/%03d.json", level);
    const json replay = ReadJson(kAssets + name);
    ASSERT_TRUE(replay.is_object()) << name;
    const std::string fills[] = {"", "165", "90"};
    SimRun first;
    for (const std::string& fill : fills) {
        const std::string env = fill.empty()
                                    ? ""
                                    : "MALLOC_PERTURB_=" + fill +
                                          " ASAN_OPTIONS=\"$ASAN_OPTIONS:malloc_fill_byte=" + fill +
                                          ":max_malloc_fill_size=1048576\" ";
        SimRun run = Sim(level, ReplayArgs(replay), env);
        ASSERT_EQ(run.status, 0) << Describe(run);
        ASSERT_TRUE(run.end.is_object()) << Describe(run);
        if (fill.empty()) {
            first = run;
            continue;
        }
        EXPECT_EQ(run.lines, first.lines)
            << "first:" << Describe(first) << "\nthen:" << Describe(run);
    }
}

TEST(Replays, EveryShippedLevelHasOneAndNoneIsLeftOver) {
    std::vector<std::string> files = LevelFiles();
    ASSERT_FALSE(files.empty());
    for (std::size_t n = 1; n <= files.size() + 1; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/replays/%03zu.json", n);
        bool exists = std::ifstream(kAssets + name).good();
        EXPECT_EQ(exists, n <= files.size()) << name;
    }
}

}  // namespace
