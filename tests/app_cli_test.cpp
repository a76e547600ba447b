#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "cli.h"
#include "temp_dir.h"

using namespace tira::cli;
using namespace tira;

TEST(CommandLine, BadInputExitsWithStatusTwo) {
    for (const Args& a : std::vector<Args>{{"--nope"},
                                           {"--level"},
                                           {"--level", "0"},
                                           {"--level", "x"},
                                           {"--seed", "-3"},
                                           {"--menu", "map8"},
                                           {"frobnicate"},
                                           {"--screenshot", "a.png", "--size", "10x"}}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(tira::cli::Run(a), 2) << a[0];
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("usage:"), std::string::npos);
        EXPECT_EQ(err.find("tirachinas: "), 0u);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(tira::cli::Run({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--data-dir"), std::string::npos);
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
    ASSERT_NE(at, std::string::npos);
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
        std::remove(stats.c_str());
        testing::internal::CaptureStdout();
        EXPECT_EQ(tira::cli::Run(a), 0);
        testing::internal::GetCapturedStdout();
        std::ifstream in(stats);
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(j.is_object()) << "not JSON";
        EXPECT_GE(j["frames"].get<int>(), 70);  // 0.5 s at 144 frames a second
        EXPECT_EQ(j["drawn_frames"].get<int>(), 1);
        EXPECT_GT(j["rasterised"].get<int>(), 0);
        EXPECT_GE(j["uploads"].get<int>(), j["rasterised"].get<int>());
        EXPECT_GT(j["fps"].get<double>(), 0);
        for (const char* k : {"p50", "p95", "p99"}) EXPECT_GE(j["frame_ms"][k].get<double>(), 0);
        EXPECT_GT(j["draw_calls_per_frame"].get<double>(), 0);
        EXPECT_GT(j["peak_rss_mb"].get<double>(), 1);
        Args bad = a;
        bad.back() = dir.File("no/such/folder/stats.json");
        testing::internal::CaptureStdout();
        EXPECT_EQ(tira::cli::Run(bad), 1);
        testing::internal::GetCapturedStdout();
    }
}
