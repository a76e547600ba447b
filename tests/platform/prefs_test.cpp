#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"
#include "temp_dir.h"

#include <sys/stat.h>

using namespace tira;
using tira::testutil::Slurp;
using tira::testutil::Spit;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void TearDown() override {
        files::SetAfterWriteHook(nullptr);
        files::SetWriteFaultForTesting(files::WriteFault::None);
        files::SetReadFaultForTesting(files::ReadFault::None);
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
    Prefs* prefs = nullptr;
    int frame = 0;
    void Update() override {
        ++frame;
        for (int k = 0; k < 20; ++k) prefs->SetInt("k" + std::to_string(k), frame);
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
    w->prefs = &prefs;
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

TEST_F(PrefsTest, EveryReadableLineIsKeptAndTheOthersAreLoggedWithACopyOfTheFile) {
    using V = std::map<std::string, int>;  // the int keys read; floats as their value x 100
    const struct {
        std::string text;
        V values;
        std::vector<int> dropped;  // line numbers
    } cases[] = {
        // What a hand edit or another editor leaves: read whole.
        {"\xEF\xBB\xBFint Niveles1 1\nint Niveles2 1\n", {{"Niveles1", 1}, {"Niveles2", 1}}, {}},
        {"int Niveles1 1\r\nfloat Musica 0.5\r\n", {{"Niveles1", 1}, {"Musica", 50}}, {}},
        {"  int Niveles1 1 \n\tint Niveles2\t2\t\nint a  3",
         {{"Niveles1", 1}, {"Niveles2", 2}, {"a", 3}},
         {}},
        {"int  5\n", {{"", 5}}, {}},  // the empty key, as written
        // One bad line among good ones: the good ones stay.
        {"int Niveles1 1\nint Niveles2 99999999999\nint Niveles3 1\n",
         {{"Niveles1", 1}, {"Niveles3", 1}},
         {2}},
        {"int Niveles1 1\nfloat Musica 1e999\n", {{"Niveles1", 1}}, {2}},
        {std::string("int Niveles1 1\nint Nive") + '\0' + "les2 1\nint Niveles3 1",
         {{"Niveles1", 1}, {"Niveles3", 1}},
         {2}},
        {"float Musica 0.5\nint Niveles1 1\ngarbage", {{"Musica", 50}, {"Niveles1", 1}}, {3}},
        {"int a\nint a 1 2\nlong a 1\nfloat a 1.5x\nint a 0x10\nint %zz 1\nint %4 1\nint b 7",
         {{"b", 7}},
         {1, 2, 3, 4, 5, 6, 7}},
        {"\x89PNG\r\n\x1a\n", {}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Spit(PrefsFile(), c.text);
        V got;
        {
            log::Capture cap;
            Prefs p(PrefsFile());
            for (const auto& [key, v] : p.All())
                got[key] = v.isFloat ? int(std::lround(v.f * 100)) : v.i;
            for (int line : c.dropped)
                EXPECT_TRUE(cap.Contains("line " + std::to_string(line) + " left out")) << line;
            EXPECT_EQ(p.Dirty(), !c.dropped.empty());
        }  // the store's exit writes the clean file
        EXPECT_EQ(got, c.values);
        const std::string copy = PrefsFile() + ".damaged";
        if (c.dropped.empty()) {
            EXPECT_FALSE(std::filesystem::exists(copy));
            EXPECT_EQ(Slurp(PrefsFile()), c.text) << "a file read whole is not rewritten";
        } else {
            EXPECT_EQ(Slurp(copy), c.text);
            // The rewritten file reads whole: the next start copies nothing again.
            log::Capture cap;
            Prefs again(PrefsFile());
            EXPECT_TRUE(cap.lines.empty());
            EXPECT_EQ(again.All().size(), c.values.size());
        }
        std::filesystem::remove(copy);
        std::filesystem::remove(PrefsFile());
    }
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsLeftAsItIsAndThePreferencesStayInMemory) {
    {
        Prefs p(PrefsFile());
        p.SetInt("Niveles2", 1);
    }
    const std::string before = Slurp(PrefsFile());
    auto unreadable = [&](const std::function<void()>& make, const std::string& reason) {
        SCOPED_TRACE(reason);
        make();
        log::Capture cap;
        Prefs p(PrefsFile());
        files::SetReadFaultForTesting(files::ReadFault::None);
        EXPECT_TRUE(cap.Contains("cannot be read")) << reason;
        EXPECT_TRUE(cap.Contains(reason));
        EXPECT_TRUE(p.All().empty());
        p.SetInt("Niveles3", 1);
        EXPECT_FALSE(p.Flush());
        EXPECT_EQ(p.GetInt("Niveles3"), 1);
        EXPECT_FALSE(std::filesystem::exists(PrefsFile() + ".damaged"));
    };
    // An I/O error (injected: as root every permission is granted).
    unreadable([] { files::SetReadFaultForTesting(files::ReadFault::IoError); },
               "Input/output error");
    EXPECT_EQ(Slurp(PrefsFile()), before);
    // A FIFO opens without blocking and is refused; so is a folder and a link.
    std::filesystem::remove(PrefsFile());
    ASSERT_EQ(::mkfifo(PrefsFile().c_str(), 0644), 0);
    unreadable([] {}, "a FIFO");
    EXPECT_TRUE(std::filesystem::is_fifo(PrefsFile()));
    std::filesystem::remove(PrefsFile());
    std::filesystem::create_directory(PrefsFile());
    unreadable([] {}, "a folder");
    EXPECT_TRUE(std::filesystem::is_directory(PrefsFile()));
    std::filesystem::remove(PrefsFile());
    Spit(dir.File("elsewhere"), before);
    std::filesystem::create_symlink(dir.File("elsewhere"), PrefsFile());
    unreadable([] {}, "symbolic link");
    EXPECT_EQ(Slurp(dir.File("elsewhere")), before);
    EXPECT_TRUE(std::filesystem::is_symlink(PrefsFile()));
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
        << "the file and the folder's lock, no temporary file";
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
