/*
 * Runs the command line inside the test process and checks exit status, output and files: 2 with
 * the usage for bad arguments, 1 for a run that fails, 0 for success. RunCli captures both output
 * streams; the version and frame-stats tests capture stdout on their own. Temporary folders hold
 * the data, pictures and statistics the runs are pointed at.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "cli.h"
#include "temp_dir.h"

using namespace tira::cli;
using namespace tira;

namespace {

struct Result {
    int status;
    std::string out, err;
};

// GoogleTest allows one capture per stream at a time, so both captures begun here are also ended
// here, before the next call can start its own.
Result RunCli(const Args& args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = tira::cli::Run(args);
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out, testing::internal::GetCapturedStderr()};
}

}  // namespace

// Each row pairs arguments with words its message must contain. A new row needs at least one
// argument, since the trace reads args[0].
TEST(CommandLine, BadInputExitsWithStatusTwo) {
    tira::testutil::TempDir dir;
    const std::string data = dir.Path();
    const struct {
        Args args;
        std::string says;
    } cases[] = {
        {{"--nope"}, "unknown option"},
        {{"--level"}, "needs a value"},
        {{"--level", "0"}, "from 1 to"},
        {{"--level", "x"}, "from 1 to"},
        {{"--seed", "-3"}, "non-negative"},
        {{"--menu", "map8"}, "--menu wants maps, map1 to map7"},
        {{"--menu", "mapa", "--data-dir", data}, "--menu wants maps, map1 to map7"},
        {{"frobnicate"}, "unknown command"},
        {{"--screenshot", "a.png", "--size", "10x"}, "WIDTHxHEIGHT"},
        {{"bot"}, ""},
        {{"bot", "--all", "--level", "2"}, ""},
        {{"bot", "--levels", "5-3"}, ""},
        {{"bot", "--levels", "2"}, ""},
        {{"bot", "--all", "--search", "slow"}, ""},
        {{"bot", "--all", "--threads", "0"}, ""},
        // A level beyond the loaded content, in the window and for a picture, as in `sim`.
        {{"--level", "295", "--data-dir", data}, "from 1 to 294, not 295"},
        {{"--screenshot", dir.File("a.png"), "--level", "999", "--data-dir", data},
         "from 1 to 294, not 999"},
        {{"sim", "--level", "295", "--data-dir", data}, "from 1 to 294, not 295"},
        // An empty data folder would quietly be the user's own.
        {{"--data-dir", ""}, "--data-dir wants a folder"},
        {{"sim", "--level", "1", "--data-dir", ""}, "--data-dir wants a folder"},
        {{"save", "show", "--data-dir", ""}, "--data-dir wants a folder"},
        {{"bot"}, "bot needs one of"},
        {{"bot", "--all", "--level", "2"}, "bot needs one of"},
        {{"bot", "--levels", "5-3"}, "--levels wants A-B"},
        {{"bot", "--levels", "2"}, "--levels wants A-B"},
        {{"bot", "--all", "--search", "slow"}, "--search wants none, quick or fine"},
        {{"bot", "--all", "--threads", "0"}, "--threads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
        // Position 0, not merely found: the message must open with the program's name, ahead of
        // the usage.
        EXPECT_EQ(r.err.find("tirachinas: "), 0u);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The row asking for a picture of level 999 must be refused before the file is created.
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.png")));
}

// Help wins over the rest of the command: sim --level 3 -h prints the usage and exits with 0
// instead of running the level.
TEST(CommandLine, EveryCommandAnswersHelpWithItsUsage) {
    Result all = RunCli({"--help"});
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(all.out.find("--data-dir"), std::string::npos);
    const struct {
        Args args;
        std::string first;  // the usage's first line
    } cases[] = {
        {{"sim", "--help"}, "  tirachinas sim --level N"},
        {{"sim", "--level", "3", "-h"}, "  tirachinas sim --level N"},
        {{"check-content", "--help"}, "  tirachinas check-content"},
        {{"save", "--help"}, "  tirachinas save show"},
        {{"save", "set", "--help"}, "  tirachinas save show"},
        {{"sound", "--help"}, "  tirachinas sound render"},
        {{"sound", "render", "-h"}, "  tirachinas sound render"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 0);
        // Matching at position 0 proves that the command's own usage comes first, not that it
        // merely occurs somewhere in a longer text.
        EXPECT_EQ(r.out.find("usage:\n" + c.first), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// A data folder path that names a file is well-formed input to a run that cannot work, so the
// status is 1 and not the 2 of a usage error. Reading, writing, simulating and drawing must all
// report it alike.
TEST(CommandLine, ADataFolderThatIsAFileIsNamedAsSuch) {
    tira::testutil::TempDir dir;
    const std::string file = dir.File("not-a-folder");
    tira::testutil::Spit(file, "x");
    for (const Args& a : {Args{"save", "show", "--data-dir", file},
                          Args{"save", "set", "coins=3", "--data-dir", file},
                          Args{"sim", "--level", "1", "--data-dir", file},
                          Args{"--screenshot", dir.File("a.png"), "--data-dir", file}}) {
        SCOPED_TRACE(a[0] + " " + a[1]);
        Result r = RunCli(a);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("the data folder " + file + " is not a folder"), std::string::npos)
            << r.err;
        // A wrong folder must not be reported as a broken save.
        EXPECT_EQ(r.err.find("damaged"), std::string::npos) << r.err;
    }
    // Even save set, which wants to write, must leave the file as it was.
    EXPECT_EQ(tira::testutil::Slurp(file), "x");
}

TEST(CommandLine, VersionIsTheProjectVersion) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(tira::cli::Run({"--version"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // The one place the version is written.
    std::ifstream cmake(std::string(TIRA_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(cmake)), {});
    const std::string key = "project(tirachinas VERSION ";
    const std::size_t at = text.find(key);
    // Without the key, at would be npos and the sums below would wrap round to a wrong place in
    // the text, so the test has to stop here.
    ASSERT_NE(at, std::string::npos);
    // The version is what stands between the key and the next space: VERSION 1.2.3 LANGUAGES would
    // give 1.2.3. A space must therefore follow it in CMakeLists.txt.
    const std::string version =
        text.substr(at + key.size(), text.find(' ', at + key.size()) - at - key.size());
    EXPECT_EQ(out, "tirachinas " + version + "\n");
}

// --frame-stats on a picture and on a sim run: the JSON object names the frames stepped, the
// one frame drawn and what it rasterised and uploaded; a file that cannot be written fails.
TEST(CommandLine, FrameStatsDescribeTheRun) {
    testutil::TempDir dir;
    const std::string shot = dir.File("shot.png"), stats = dir.File("stats.json");
    const std::vector<Args> runs = {
        {"--screenshot", shot, "--at", "0.5", "--size", "320x180", "--data-dir", dir.Path(),
         "--frame-stats", stats},
        {"sim", "--level", "1", "--data-dir", dir.Path(), "--until", "0.5", "--screenshot", shot,
         "--size", "320x180", "--frame-stats", stats},
    };
    for (const Args& a : runs) {
        SCOPED_TRACE(a[0]);
        // Both runs write to the same path; without this the second could pass on the statistics
        // left by the first.
        std::remove(stats.c_str());
        testing::internal::CaptureStdout();
        EXPECT_EQ(tira::cli::Run(a), 0);
        testing::internal::GetCapturedStdout();
        std::ifstream in(stats);
        // The last argument turns exceptions off: broken JSON gives a discarded value, which the
        // is_object() check then rejects.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(j.is_object()) << "not JSON";
        // 0.5 x 144 is 72 frames, so the bound leaves room for two fewer.
        EXPECT_GE(j["frames"].get<int>(), 70);  // 0.5 s at 144 frames a second
        EXPECT_EQ(j["drawn_frames"].get<int>(), 1);
        EXPECT_GT(j["rasterised"].get<int>(), 0);
        EXPECT_GE(j["uploads"].get<int>(), j["rasterised"].get<int>());
        EXPECT_GT(j["fps"].get<double>(), 0);
        for (const char* k : {"p50", "p95", "p99"}) EXPECT_GE(j["frame_ms"][k].get<double>(), 0);
        EXPECT_GT(j["draw_calls_per_frame"].get<double>(), 0);
        EXPECT_GT(j["peak_rss_mb"].get<double>(), 1);
        Args bad = a;
        // The statistics path stands last in both argument lists, so replacing back() spoils just
        // that one; keep it last when adding options.
        bad.back() = dir.File("no/such/folder/stats.json");
        testing::internal::CaptureStdout();
        // The run itself is the one that succeeded above, so the status 1 comes from the
        // statistics file alone.
        EXPECT_EQ(tira::cli::Run(bad), 1);
        testing::internal::GetCapturedStdout();
    }
}
