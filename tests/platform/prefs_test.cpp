#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"
#include "temp_dir.h"

using namespace tira;
using tira::testutil::Slurp;
using tira::testutil::Spit;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void TearDown() override {
        files::SetAfterWriteHook(nullptr);
        files::SetWriteFaultForTesting(files::WriteFault::None);
    }
    std::string PrefsFile() const { return dir.File("preferences.txt"); }
    tira::testutil::TempDir dir;
};

TEST_F(PrefsTest, IntsAndFloatsSurviveReopeningWithAnyKey) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string key;
        bool isFloat;
        int i;
        float f;
    };
    const Case cases[] = {
        {"Niveles7scorestart", false, 42000, 0},
        {"Niveles8", false, 1, 0},
        {"Musica", true, 0, 0.75f},
        {"Sonidos", true, 0, 0.1f},
        {"min", false, INT_MIN, 0},
        {"max", false, INT_MAX, 0},
        {"tiny", true, 0, 1e-45f},
        {"huge", true, 0, -FLT_MAX},
        {"inf", true, 0, std::numeric_limits<float>::infinity()},
        {"nan", true, 0, nan},
        {"", false, 5, 0},
        {"with space and % and #", false, -3, 0},
        {"line\nbreak\r", true, 0, 2.5f},
        {"ñandú 図", false, 9, 0},
    };
    {
        Prefs p(PrefsFile());
        for (const Case& c : cases) c.isFloat ? p.SetFloat(c.key, c.f) : p.SetInt(c.key, c.i);
    }  // a normal exit writes what is pending
    Prefs p(PrefsFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(p.HasKey(c.key));
        if (c.isFloat) {
            float got = p.GetFloat(c.key);
            EXPECT_TRUE(got == c.f || (std::isnan(got) && std::isnan(c.f))) << got;
            EXPECT_EQ(p.GetInt(c.key), 0);  // the other type reads as missing
        } else {
            EXPECT_EQ(p.GetInt(c.key), c.i);
            EXPECT_EQ(p.GetFloat(c.key), 0.0f);
        }
    }
    EXPECT_EQ(p.All().size(), std::size(cases));
    EXPECT_FALSE(p.HasKey("Niveles9"));
    EXPECT_EQ(p.GetInt("Niveles9"), 0);
    EXPECT_EQ(p.GetFloat("Niveles9"), 0.0f);

    // Readable by a person, and hand edits with comments, blank lines and CRLF are taken.
    std::string text = Slurp(PrefsFile());
    EXPECT_NE(text.find("\nint Niveles7scorestart 42000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nfloat Musica 0.75\n"), std::string::npos) << text;
    Spit(PrefsFile(), "# mine\r\n\r\nfloat Musica 0.5\r\nint Niveles2 1\n");
    Prefs edited(PrefsFile());
    EXPECT_EQ(edited.GetFloat("Musica"), 0.5f);
    EXPECT_EQ(edited.GetInt("Niveles2"), 1);
}

struct Writer : Behaviour<Writer> {
    int frame = 0;
    void Update() override {
        ++frame;
        for (int k = 0; k < 20; ++k) Prefs::Current().SetInt("k" + std::to_string(k), frame);
    }
};

int OnDisk(const std::string& path, std::string_view key) {
    Prefs p(path);
    return p.GetInt(key);
}

TEST_F(PrefsTest, ChangesReachTheDiskAtTheEndOfTheFrameWithWritesSpacedOut) {
    int writes = 0;
    files::SetAfterWriteHook([&] { ++writes; });
    Engine engine;
    HeadlessRunner runner(engine);  // 144 frames a second
    Prefs prefs(PrefsFile());
    engine.AddSystem(&prefs);
    EXPECT_EQ(&Prefs::Current(), &prefs);

    // A won level after a quiet while: written at the end of that very frame, in one write
    // however many keys changed. A crash right after the frame keeps it.
    runner.Step(100);
    for (int k = 0; k < 20; ++k) prefs.SetInt("k" + std::to_string(k), 1);
    runner.Step();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(OnDisk(PrefsFile(), "k19"), 1);

    // A slider dragged for a second: a few writes, not one a frame, and the last value
    // reaches the disk within the gap after the drag stops.
    writes = 0;
    Writer* w = engine.Create("w")->AddComponent<Writer>();
    runner.RunFor(1.0f);
    EXPECT_GE(writes, 3);
    EXPECT_LE(writes, 1 + int(1.0 / Prefs::kWriteGap));
    w->enabled = false;
    runner.RunFor(float(Prefs::kWriteGap) + 0.01f);
    EXPECT_FALSE(prefs.Dirty());
    EXPECT_EQ(OnDisk(PrefsFile(), "k0"), w->frame);

    // Frames that change nothing, or set what is there already, write nothing.
    writes = 0;
    prefs.SetInt("k0", w->frame);
    runner.Step(100);
    EXPECT_EQ(writes, 0);
    engine.RemoveSystem(&prefs);
}

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const char* damaged[] = {
        "int a",
        "int a 1 2",
        "int a  1",
        "long a 1",
        "float a 1.5x",
        "float a ",
        "int a 99999999999",
        "int a 0x10",
        "int %zz 1",
        "int %4 1",
        "int a%2 1",
        "int key\x01 1",
        "float Musica 0.5\nint Niveles1 1\ngarbage",
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Spit(PrefsFile(), text);
        log::Capture cap;
        Prefs p(PrefsFile());
        EXPECT_TRUE(p.All().empty());
        EXPECT_TRUE(cap.Contains("moved it to " + PrefsFile() + ".damaged"));
        EXPECT_EQ(Slurp(PrefsFile() + ".damaged"), text);
        EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
        // Usable at once, and the next write makes a good file.
        p.SetFloat("Musica", 0.25f);
        EXPECT_TRUE(p.Flush());
        EXPECT_EQ(Prefs(PrefsFile()).GetFloat("Musica"), 0.25f);
        std::filesystem::remove(PrefsFile() + ".damaged");
        std::filesystem::remove(PrefsFile());
    }
}

TEST_F(PrefsTest, AFailedWriteIsLoggedOnceAndKeepsTheValues) {
    {
        Prefs p(PrefsFile());
        p.SetInt("Niveles2", 1);
    }
    const std::string before = Slurp(PrefsFile());
    Engine engine;
    HeadlessRunner runner(engine);
    Prefs prefs(PrefsFile());
    engine.AddSystem(&prefs);
    files::SetWriteFaultForTesting(files::WriteFault::DiskFull);
    log::Capture cap;
    prefs.SetInt("Niveles3", 1);
    runner.Step(10);
    EXPECT_EQ(cap.lines.size(), 1u);
    EXPECT_TRUE(cap.Contains("cannot write the preferences"));
    EXPECT_EQ(Slurp(PrefsFile()), before);
    EXPECT_FALSE(std::filesystem::exists(PrefsFile() + ".new"));
    EXPECT_EQ(prefs.GetInt("Niveles3"), 1);
    // Once the disk has room the next change writes everything.
    files::SetWriteFaultForTesting(files::WriteFault::None);
    prefs.SetInt("Niveles4", 1);
    runner.Step();
    EXPECT_FALSE(prefs.Dirty());
    Prefs reread(PrefsFile());
    EXPECT_EQ(reread.GetInt("Niveles3"), 1);
    EXPECT_EQ(reread.GetInt("Niveles4"), 1);
    engine.RemoveSystem(&prefs);
}

}  // namespace
