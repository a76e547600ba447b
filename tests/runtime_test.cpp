// What every run builds: the runtime's own options.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli.h"
#include "menu/ads.h"
#include "platform/core/log.h"
#include "platform/storage/datadir.h"
#include "scenes/runtime.h"
#include "temp_dir.h"

namespace tira {
namespace {

// Tests and the bot run with their preferences in memory, many at once on one folder: the
// runtime itself takes no lock there and writes nothing; only a save of the game does.
TEST(Runtime, WithPreferencesInMemoryTheDataFolderGetsTheSaveFileAndNothingElse) {
    testutil::TempDir elsewhere, dir;
    paths::SetDataDir(elsewhere.Path());
    RuntimeOptions o;
    o.memoryPrefs = true;
    o.dataDir = dir.Path();
    auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> saved = {".lock", "12122.yin"};  // the save and its lock
    std::string err;
    {
        auto rt = Runtime::Create(o, err);
        ASSERT_TRUE(rt) << err;
        rt->prefs.SetInt("Niveles2", 1);
        EXPECT_TRUE(rt->prefs.Flush());
        rt->engine.Frame(0.1f);
        EXPECT_FALSE(files::RunLockHeld(dir.Path()));
        EXPECT_TRUE(entries().empty());
        Ads::Guardar();
        EXPECT_EQ(entries(), saved);
        EXPECT_FALSE(std::filesystem::exists(elsewhere.File("12122.yin")));
    }
    EXPECT_EQ(entries(), saved);
}

// Two copies of the game on one data folder: the second must never replace the first one's
// progress with the older copy it read at its start.
TEST(Runtime, ASecondCopyOfTheGameOnTheSameFolderWritesNothingThere) {
    testutil::TempDir dir;
    RuntimeOptions o;
    o.dataDir = dir.Path();
    std::string err;
    {
        auto first = Runtime::Create(o, err);
        ASSERT_TRUE(first) << err;
        Ads::coins = 70;
        ASSERT_TRUE(Ads::Guardar());
        first->prefs.SetInt("Niveles2", 1);
        ASSERT_TRUE(first->prefs.Flush());
    }
    const std::string save = testutil::Slurp(dir.File("12122.yin"));
    const std::string prefs = testutil::Slurp(dir.File("preferences.txt"));

    // The first copy still runs: it holds the folder's run lock (another program here).
    int other = ::open(dir.File(".instance").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        log::Capture cap;
        auto second = Runtime::Create(o, err);
        ASSERT_TRUE(second) << err;
        EXPECT_TRUE(cap.Contains("another copy of the game is running"));
        Ads::Cargar();
        EXPECT_EQ(Ads::coins, 70) << "it reads the progress";
        Ads::coins = 5;
        std::string why;
        EXPECT_FALSE(Ads::Guardar(&why));
        EXPECT_NE(why.find("another copy of the program"), std::string::npos) << why;
        second->prefs.SetInt("Niveles3", 1);
        EXPECT_FALSE(second->prefs.Flush());
        EXPECT_EQ(second->prefs.GetInt("Niveles3"), 1) << "it plays on from memory";
    }
    EXPECT_EQ(testutil::Slurp(dir.File("12122.yin")), save);
    EXPECT_EQ(testutil::Slurp(dir.File("preferences.txt")), prefs);
    // `save set` is a tool, not a copy of the game: it writes, and warns that the game will
    // write its own profile over it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cli::Run({"save", "set", "coins=9", "--data-dir", dir.Path()}), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the game is running"),
              std::string::npos);
    ::close(other);

    // Once the first copy is gone, the next one writes as usual.
    auto next = Runtime::Create(o, err);
    ASSERT_TRUE(next) << err;
    EXPECT_TRUE(Ads::Guardar());
    Ads::coins = 0;
}

}  // namespace
}  // namespace tira
