/*
 * Checks how a won level is recorded and what it pays. Keys are joined from a prefix, the level
 * number and, for scores, a suffix; a win stores the best score under one key and opens the
 * following level under another. The star functions turn a score into stars, and the stars into
 * coins.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/storage/prefs.h"
#include "profile/level_records.h"

using namespace tira;
using namespace tira::profile;

namespace {

TEST(LevelRecords, KeysAreBuiltFromTheCatalogueTexts) {
    EXPECT_EQ(ScoreKey("Niveles", 7, "scorestart"), "Niveles7scorestart");
    EXPECT_EQ(OpenKey("Niveles", 8), "Niveles8");
    EXPECT_EQ(ScoreKey("Niveles", 42, "scorestart"), "Niveles42scorestart");
    EXPECT_EQ(OpenKey("Niveles", 295), "Niveles295");
    EXPECT_EQ(ScoreKey("L", 10, "s"), "L10s");
}

TEST(LevelRecords, StarBoundsAndTheCoinsAWinPays) {
    struct Case {
        int score, menu, won, coins;
    };
    // The bounds are inclusive: 39999 gives one star and one coin, 40000 two and three, 50000
    // three and six. The two star counts differ only at zero or below, where a win still gets one.
    const Case cases[] = {
        {INT_MIN, 0, 1, 1}, {-1, 0, 1, 1},    {0, 0, 1, 1},
        {1, 1, 1, 1},       {39999, 1, 1, 1}, {40000, 2, 2, 3},
        {49999, 2, 2, 3},   {50000, 3, 3, 6}, {INT_MAX, 3, 3, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Estrellas(c.score), c.menu) << c.score;
        EXPECT_EQ(EstrellasGanado(c.score), c.won) << c.score;
        EXPECT_EQ(CoinsPorEstrellas(EstrellasGanado(c.score)), c.coins) << c.score;
    }
}

TEST(LevelRecords, AWinKeepsTheBestScoreAndOpensTheNextLevel) {
    Prefs prefs;
    // A new installation: nothing won, nothing open.
    EXPECT_EQ(prefs.GetInt(ScoreKey("Niveles", 3, "scorestart")), 0);
    EXPECT_FALSE(prefs.HasKey(OpenKey("Niveles", 4)));

    GuardarNivelGanado(prefs, "Niveles", "scorestart", 3, 45000);
    EXPECT_EQ(prefs.GetInt("Niveles3scorestart"), 45000);
    EXPECT_EQ(prefs.GetInt("Niveles4"), 1);

    // Cleared by hand, so the check after the lower score shows that the open mark is written on
    // every win, not just on a new best.
    prefs.SetInt("Niveles4", 0);
    GuardarNivelGanado(prefs, "Niveles", "scorestart", 3, 20000);  // lower
    EXPECT_EQ(prefs.GetInt("Niveles3scorestart"), 45000);
    EXPECT_EQ(prefs.GetInt("Niveles4"), 1);                        // written again
    GuardarNivelGanado(prefs, "Niveles", "scorestart", 3, 45000);  // equal
    EXPECT_EQ(prefs.GetInt("Niveles3scorestart"), 45000);
    GuardarNivelGanado(prefs, "Niveles", "scorestart", 3, 61000);  // higher
    EXPECT_EQ(prefs.GetInt("Niveles3scorestart"), 61000);
    // The last level opens a level that has no layout.
    GuardarNivelGanado(prefs, "Niveles", "scorestart", 294, 0);
    EXPECT_EQ(prefs.GetInt("Niveles295"), 1);
    // A missing key also reads as 0, so this holds whether or not a score of 0 is stored.
    EXPECT_EQ(prefs.GetInt("Niveles294scorestart"), 0);
}

}  // namespace
