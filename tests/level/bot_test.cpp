// The level bot on the real level scene: its figures do not depend on the thread count, its
// best run wins when `sim` plays it from a fresh scene, its random player only makes pulls
// that launch, and its stand-still check sees a piece that moves on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/level_bot.h"
#include "scenes/level_sim.h"
#include "temp_dir.h"

using namespace tira;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

const std::string kShipped = std::string(TIRA_SOURCE_DIR) + "/assets";

std::vector<json> RunBot(bot::Options o, std::string& error) {
    std::vector<json> out;
    bot::Run(
        o, [&](const bot::LevelReport& r) { out.push_back(bot::ToJson(r, o)); }, {}, error);
    return out;
}

TEST(LevelBot, SameFiguresWhateverTheThreadCount) {
    bot::Options o;
    o.levels = {1, 2};
    o.runs = 4;
    o.search = bot::Search::None;
    std::string error;
    o.threads = 1;
    const std::vector<json> one = RunBot(o, error);
    ASSERT_EQ(error, "");
    o.threads = 3;
    const std::vector<json> three = RunBot(o, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one, three);
    for (const json& l : one) {
        EXPECT_EQ(l["random"]["runs"], 4);
        EXPECT_TRUE(l["standStill"]["ok"]) << l.dump();
        // Every shot launches: an attempt that is not won uses all four birds.
        const double win = l["random"]["winRate"].get<double>();
        EXPECT_GE(l["random"]["meanBirds"].get<double>(), 4 * (1 - win)) << l.dump();
    }
    // Another seed, other attempts.
    o.seed = 2;
    const std::vector<json> other = RunBot(o, error);
    ASSERT_EQ(other.size(), 2u);
    EXPECT_NE(other[0]["random"], one[0]["random"]);
}

TEST(LevelBot, BestRunWinsWhenSimPlaysItFromAFreshScene) {
    testutil::TempDir replays;
    bot::Options o;
    o.levels = {1};
    o.runs = 0;
    o.threads = 2;
    o.replaysDir = replays.Path();
    std::string error;
    const std::vector<json> got = RunBot(o, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(got.size(), 1u);
    const json& best = got[0]["best"];
    ASSERT_TRUE(best["won"]) << best.dump();
    EXPECT_TRUE(best["replayWins"]);
    EXPECT_GT(best["firstBirdWinShare"].get<double>(), 0);
    EXPECT_LE(best["firstBirdWinShare"].get<double>(), 1);
    EXPECT_GE(best["stars"].get<int>(), 1);

    // The written replay, in the format of assets/replays/, played as `sim` does.
    std::ifstream in(replays.File("001.json"));
    const json replay = json::parse(in, nullptr, false);
    ASSERT_TRUE(replay.is_object());
    EXPECT_EQ(replay, best["run"]);
    testutil::TempDir data;
    SimOptions s;
    s.level = 1;
    s.dataDir = data.Path();
    s.memoryPrefs = true;
    s.seed = replay["seed"].get<uint64_t>();
    for (const json& shot : replay["shots"]) {
        SimAction a;
        a.dx = shot["pull"][0].get<float>();
        a.dy = shot["pull"][1].get<float>();
        if (shot.contains("ability")) a.habilidad = shot["ability"].get<float>();
        s.actions.push_back(a);
    }
    const SimResult r = RunLevelSim(s, {});
    EXPECT_EQ(r.outcome, "won");
    EXPECT_EQ(r.score, best["score"].get<int>());
}

TEST(LevelBot, RandomPullsStayWhereAPullLaunches) {
    const int abilities[4] = {0, 2, 0, 5};
    EXPECT_EQ(bot::RandomShots(1, 3, 7, abilities)[1].ability,
              bot::RandomShots(1, 3, 7, abilities)[1].ability);
    for (int i = 0; i < 200; ++i) {
        const std::vector<bot::Shot> shots = bot::RandomShots(1, 3, i, abilities);
        ASSERT_EQ(shots.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            const bot::Shot& s = shots[std::size_t(k)];
            const float stretch = std::hypot(s.dx, s.dy);
            // Launch speed above 8.5 needs more than about 1.05; the circle holds at 2.5.
            EXPECT_GT(stretch, 1.06f) << i;
            EXPECT_LE(stretch, 2.501f) << i;
            // Pulled back, never into the cone below the seat (which springs back).
            const float pullAngle = std::atan2(s.dy, s.dx);
            EXPECT_FALSE(pullAngle > -1.79f && pullAngle < -1.21f) << i;
            EXPECT_LT(s.dx, 0) << i;
            EXPECT_EQ(s.ability.has_value(), abilities[k] != 0);
            if (s.ability) {
                EXPECT_GE(*s.ability, 0.0f);
            }
        }
    }
}

// A copy of the shipped content with level 1's first block lifted into the air.
class LiftedBlock : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path to = dir.Path();
        for (const char* f : {"catalogue.json", "container.json", "frames.json"})
            fs::copy_file(fs::path(kShipped) / f, to / f);
        fs::copy(fs::path(kShipped) / "levels", to / "levels");
        for (const char* d : {"pictures", "sounds"})
            fs::create_directory_symlink(fs::path(kShipped) / d, to / d);
        const fs::path level = to / "levels" / "001.json";
        std::ifstream in(level);
        json l = json::parse(in);
        in.close();
        l["posicioneses"][0]["posicionesObjectos"][1] =
            l["posicioneses"][0]["posicionesObjectos"][1].get<double>() + 4;
        std::ofstream(level) << l.dump();
    }
    testutil::TempDir dir, data;
};

TEST_F(LiftedBlock, StandStillCheckSeesIt) {
    {
        bot::LevelPlayer moved(1, dir.Path(), data.Path(), 1);
        ASSERT_TRUE(moved.Ok()) << moved.Error();
        const std::vector<std::string> problems = moved.StandStill();
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.front(), "block 0 shifted");
    }
    bot::LevelPlayer shipped(1, kShipped, data.Path(), 1);
    ASSERT_TRUE(shipped.Ok()) << shipped.Error();
    EXPECT_EQ(shipped.StandStill(), std::vector<std::string>{});
}

}  // namespace
