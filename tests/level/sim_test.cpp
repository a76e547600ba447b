// The headless scenario command: its arguments, exit statuses and the trace it prints.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli.h"
#include "level/trace.h"
#include "menu/ads.h"
#include "scenes/level_sim.h"
#include "scenes/scenes.h"
#include "temp_dir.h"

namespace tira {
namespace {

// ParseShot takes "dx,dy" or "dx,dy,t". One number, a fourth number, letters, nan, an empty text
// and a negative t are each refused, while a t of exactly 0 is accepted.
TEST(SimShot, Parses) {
    struct Case {
        const char* text;
        bool ok;
        float dx, dy;
        float t;  // < 0: none
    };
    for (Case c : {Case{"-2.5,-1", true, -2.5f, -1, -1}, Case{"-2,1,0.8", true, -2, 1, 0.8f},
                   Case{"3,4,0", true, 3, 4, 0}, Case{"1", false, 0, 0, 0},
                   Case{"1,", false, 0, 0, 0}, Case{"1,2,3,4", false, 0, 0, 0},
                   Case{"a,b", false, 0, 0, 0}, Case{"1,2,-1", false, 0, 0, 0},
                   Case{"1,nan", false, 0, 0, 0}, Case{"", false, 0, 0, 0}}) {
        SimAction a;
        ASSERT_EQ(ParseShot(c.text, a), c.ok) << c.text;
        // For a refused text the zeros in its row are only fillers, so nothing past this point
        // compares them.
        if (!c.ok) continue;
        EXPECT_EQ(a.dx, c.dx);
        EXPECT_EQ(a.dy, c.dy);
        // The -1 in the first row stands for "no time given": "-2.5,-1" must leave habilidad
        // unset, while "3,4,0" must set it to 0, so the optional keeps a zero apart from an absent
        // value.
        EXPECT_EQ(a.habilidad.has_value(), c.t >= 0) << c.text;
        if (a.habilidad) {
            EXPECT_EQ(*a.habilidad, c.t);
        }
    }
}

// Status 2 answers arguments that can't be used, 1 a content folder that isn't there, and 0 a run
// that reached its end. The rows that get as far as a run write under the temporary folder.
TEST(SimCommand, ExitStatuses) {
    testutil::TempDir dir;
    const std::string d = dir.Path();
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    for (const Case& c : std::vector<Case>{
             {{"sim"}, 2},
             {{"sim", "--level", "0"}, 2},
             {{"sim", "--level", "999", "--data-dir", d}, 2},  // the content has fewer
             {{"sim", "--level", "1", "--boost", "6"}, 2},
             {{"sim", "--level", "1", "--shot", "1"}, 2},
             {{"sim", "--level", "1", "--ability", "1"}, 2},  // no shot before it
             {{"sim", "--level", "1", "--shot", "-2,-1", "--ability", "-1"}, 2},
             {{"sim", "--level", "17", "--shot", "-2.415,-0.647", "--ability", "3.2", "--until",
               "4", "--data-dir", d},
              0},
             {{"sim", "--level", "1", "--until", "0"}, 2},
             {{"sim", "--level", "1", "--bogus"}, 2},
             {{"sim", "--level", "1", "--content", d + "/nothing", "--data-dir", d}, 1},
             {{"sim", "--level", "1", "--until", "0.5", "--data-dir", d}, 0},
         }) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_EQ(cli::Run(c.args), c.status) << joined;
    }
}

// Runs one simulation and returns its trace. Each line is copied into a string, since the view
// handed to the sink need not outlive the call. A run that doesn't complete fails the test here
// but still returns the lines it had.
std::vector<std::string> Sim(const SimOptions& o) {
    std::vector<std::string> lines;
    SimResult r = RunLevelSim(o, [&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(r.status, SimResult::Status::Completed) << r.error;
    return lines;
}

TEST(SimCommand, SameSeedAndArgumentsGiveTheSameTrace) {
    testutil::TempDir dir;
    SimOptions o;
    o.level = 2;
    o.dataDir = dir.Path();
    o.seed = 42;
    o.until = 12;
    SimAction shot;
    shot.dx = -2.5f;
    shot.dy = -1;
    shot.habilidad = 1;
    o.actions = {shot, shot};
    // The game keeps state outside the options, so it is reset before each run; otherwise the
    // second would start from what the first left behind and the traces could differ.
    ResetGameState();
    auto a = Sim(o);
    ResetGameState();
    auto b = Sim(o);
    EXPECT_EQ(a, b);
    // Asserted rather than expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a.back().find("\"ev\":\"end\""), std::string::npos);
    EXPECT_NE(a.back().find("\"outcome\":"), std::string::npos);
    // The closing event carries the time limit itself, here 12, so the run neither stops early nor
    // overshoots.
    EXPECT_EQ(trace::Field(a.back(), "t"), 12);
    // Every line is an object with a time and an event.
    for (const auto& l : a) {
        EXPECT_EQ(l.front(), '{');
        EXPECT_EQ(l.back(), '}');
        EXPECT_GE(trace::Field(l, "t"), 0) << l;
        EXPECT_NE(l.find("\"ev\":\""), std::string::npos) << l;
    }
    EXPECT_FALSE(trace::On());
}

TEST(SimCommand, PicturesTheLastFrame) {
    testutil::TempDir dir;
    SimOptions o;
    o.level = 1;
    o.dataDir = dir.Path();
    o.until = 1;
    o.width = 320;
    o.height = 180;
    o.screenshot = dir.Path() + "/end.png";
    Sim(o);
    FILE* f = std::fopen(o.screenshot.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
    std::fclose(f);
    // A PNG begins with a non-text byte followed by the letters PNG, so the letters are looked for
    // from index 1.
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    // A picture that can't be written is reported through its own flag, apart from the status of
    // the run.
    o.screenshot = dir.Path() + "/no/such/folder/end.png";
    EXPECT_TRUE(RunLevelSim(o, {}).pictureFailed);
}

}  // namespace
}  // namespace tira
