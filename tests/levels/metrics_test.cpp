// The level figures stored with the content (assets/levels/metrics.json, written by
// tools/levels/report.sh) are the ones the level bot measures now: every level file is the
// one that was measured and stands still, and the bot, run again cheaply on a few levels, prints
// the same check figures. A changed level or a change of play without a new report fails here.
#include <gtest/gtest.h>

#include <stdio.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_binary.h"
#include "temp_dir.h"

using json = nlohmann::json;
using namespace tira::testutil;

namespace {

const char* const kRegenerate = "run tools/levels/report.sh to measure the levels again";

std::string Fnv1a(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

json Metrics() {
    return ReadJson(kAssets + "/levels/metrics.json");
}

TEST(Metrics, EveryLevelFileIsTheOneMeasured) {
    const json m = Metrics();
    ASSERT_TRUE(m.is_object()) << "assets/levels/metrics.json is missing or broken: "
                               << kRegenerate;
    const std::vector<std::string> files = LevelFiles();
    ASSERT_EQ(m["levels"].size(), files.size()) << kRegenerate;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const json& l = m["levels"][i];
        EXPECT_EQ(l["level"], int(i) + 1);
        EXPECT_EQ(l["file"], files[i]) << kRegenerate;
        EXPECT_EQ(l["fnv1a"], Fnv1a(Slurp(kAssets + "/" + files[i])))
            << files[i] << " changed since it was measured: " << kRegenerate;
        // Left alone, a shipped level loses nothing, whichever way its pieces came in.
        EXPECT_EQ(l["check"]["standsStill"], true) << files[i] << " does not stand still";
    }
}

// The bot's JSON line for one level, from the game binary with the stored check's settings.
json BotCheck(int level, const json& check, std::string& command) {
    TempDir dir;
    const std::string out = dir.File("bot.jsonl");
    std::ostringstream cmd;
    cmd << Quote(GameBinary()) << " bot --level " << level << " --content " << Quote(kAssets)
        << " --runs " << check["runs"].get<int>() << " --seed " << check["seed"].get<uint64_t>()
        << " --search " << check["search"].get<std::string>() << " --threads 2 --out " << Quote(out)
        << " 2>&1";
    command = cmd.str();
    FILE* p = popen(command.c_str(), "r");
    if (!p) return json();
    std::string printed;
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) printed += buf;
    if (pclose(p) != 0) {
        command += "\n" + printed;
        return json();
    }
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    return json::parse(line, nullptr, false);
}

TEST(Metrics, TheBotMeasuresWhatIsStoredOnASampleOfLevels) {
    ASSERT_FALSE(GameBinary().empty()) << "no game binary: set TIRA_BINARY";
    const json m = Metrics();
    ASSERT_TRUE(m.is_object()) << kRegenerate;
    const json& check = m["check"];
    const int n = int(m["levels"].size());
    ASSERT_GT(n, 0);
    // The first level, one in the middle and the last: a few attempts each.
    for (int level : {1, (n + 1) / 2, n}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        std::string command;
        const json got = BotCheck(level, check, command);
        ASSERT_TRUE(got.is_object()) << command;
        const json& want = m["levels"][std::size_t(level - 1)]["check"];
        const json& r = got["random"];
        for (const char* key : {"winRate", "threeStarShare", "meanBirds", "meanScore"})
            EXPECT_NEAR(r[key].get<double>(), want[key].get<double>(), 1e-9)
                << key << " differs from the stored figure: " << kRegenerate << "\n"
                << command;
        EXPECT_EQ(got["standStill"]["ok"], want["standsStill"]) << got["standStill"].dump();
    }
}

}  // namespace
