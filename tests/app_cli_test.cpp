#include <gtest/gtest.h>

#include "cli.h"

using namespace tira::cli;

TEST(CommandLine, BadInputExitsWithStatusTwo) {
    for (const Args& a : std::vector<Args>{{"--nope"},
                                           {"--level"},
                                           {"--level", "0"},
                                           {"--level", "x"},
                                           {"--seed", "-3"},
                                           {"--menu", "map8"},
                                           {"frobnicate"},
                                           {"--screenshot", "a.png", "--size", "10x"},
                                           {"bot"},
                                           {"bot", "--all", "--level", "2"},
                                           {"bot", "--levels", "5-3"},
                                           {"bot", "--levels", "2"},
                                           {"bot", "--all", "--search", "slow"},
                                           {"bot", "--all", "--threads", "0"}}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(tira::cli::Run(a), 2) << a[0] << " " << (a.size() > 1 ? a[1] : "");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("usage:"), std::string::npos);
        EXPECT_EQ(err.find("tirachinas: "), 0u);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(tira::cli::Run({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--data-dir"), std::string::npos);
}
