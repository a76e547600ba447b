#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli.h"

#include <fstream>
#include <iterator>

using namespace tira::cli;

namespace {
// The levels that the shipped content lays out.
std::size_t ShippedLevels() {
    std::ifstream in(std::string(TIRA_SOURCE_DIR) + "/assets/container.json");
    return nlohmann::json::parse(in)["niveles"].size();
}
}  // namespace

TEST(CommandLine, BadInputExitsWithStatusTwo) {
    for (const Args& a : std::vector<Args>{{"--nope"},
                                           {"--level"},
                                           {"--level", "0"},
                                           {"--level", "x"},
                                           {"--seed", "-3"},
                                           {"--menu", "map8"},
                                           {"--menu", "mapa"},
                                           {"--level", std::to_string(ShippedLevels() + 1)},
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
