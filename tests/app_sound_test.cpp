/*
 * Runs the sound command in-process and reads the WAV back from disk to check its header, then
 * checks the exit codes of failing calls.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "cli.h"

using namespace tira::cli;

TEST(SoundCommand, RendersARecipeToWavAndNamesWhatIsWrong) {
    const std::string out = testing::TempDir() + "coin.wav";
    testing::internal::CaptureStdout();
    ASSERT_EQ(tira::cli::Run({"sound", "render", "coin", out}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("coin"), std::string::npos);
    std::ifstream in(out, std::ios::binary);
    std::string wav((std::istreambuf_iterator<char>(in)), {});
    // Stops the test unless samples follow the 44-byte header; the fixed offsets below would
    // overrun a shorter file.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // 16-bit mono at 44100 Hz: the data chunk holds two bytes a sample.
    auto u32 = [&](std::size_t at) {
        // Little-endian; the uint8_t casts stop bytes above 127 from sign-extending, so 44 AC 00
        // 00 gives 0x44 + (0xAC << 8) = 44100.
        return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 |
               uint32_t(uint8_t(wav[at + 2])) << 16 | uint32_t(uint8_t(wav[at + 3])) << 24;
    };
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(40), wav.size() - 44);
    std::remove(out.c_str());

    testing::internal::CaptureStderr();
    EXPECT_EQ(tira::cli::Run({"sound", "render", "no_such_sound", out}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no_such_sound.json"), std::string::npos);
    testing::internal::CaptureStderr();
    // Incomplete arguments return 2, unlike the 1 for an unknown recipe; one capture spans both
    // calls and its text is dropped.
    EXPECT_EQ(tira::cli::Run({"sound", "render", "coin"}), 2);
    EXPECT_EQ(tira::cli::Run({"sound", "play"}), 2);
    testing::internal::GetCapturedStderr();
}
