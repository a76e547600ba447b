/*
 * Runs the save tool in this process through cli::Run, with its output captured, and checks exit
 * status, both streams and the file left on disk. Each test gets its own temporary folder and
 * hands it over as --data-dir. Status 0 means done, 1 that there was no usable save file to show,
 * 2 that the arguments were wrong. Tests that need an earlier state create it first, with a set
 * command or by writing raw bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli.h"
#include "profile/datos_a_guardar.h"
#include "temp_dir.h"

using namespace tira;
using tira::testutil::Slurp;
using tira::testutil::Spit;

namespace {

struct Result {
    int status;
    std::string out, err;
};

// Both captures are ended before returning, because gtest allows one capture per stream at a time
// and a later failure message must reach the real output.
Result RunTool(cli::Args args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = cli::Run(args);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {status, out, ::testing::internal::GetCapturedStderr()};
}

class SaveCommandTest : public ::testing::Test {
protected:
    std::string SaveFile() const { return dir.File("12122.yin"); }
    tira::testutil::TempDir dir;
};

TEST_F(SaveCommandTest, SetWritesAProfileAndShowPrintsIt) {
    // Nothing has been saved yet, so show fails with the exact path on stderr and an empty stdout.
    Result none = RunTool({"save", "show", "--data-dir", dir.Path()});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "no save file at " + SaveFile() + "\n");
    EXPECT_EQ(none.out, "");

    Result set = RunTool({"save", "set", "coins=50", "cantidad3=2", "nivel1=-4", "exp=2.5",
                          "--data-dir", dir.Path()});
    EXPECT_EQ(set.status, 0) << set.err;
    // Keys not given keep their values: set only the coins of an existing profile.
    EXPECT_EQ(RunTool({"save", "set", "--data-dir", dir.Path(), "coins=2147483647"}).status, 0);

    Result show = RunTool({"save", "show", "--data-dir", dir.Path()});
    EXPECT_EQ(show.status, 0) << show.err;
    // coins is the second command's value, the largest int; cantidad3, nivel1 and exp survive from
    // the first. The others were not given and show the defaults, 0 and 100.
    EXPECT_EQ(show.out, "{\n  \"file\": \"" + SaveFile() +
                            "\",\n  \"library\": \"Tirachinas\",\n  \"coins\": 2147483647,\n"
                            "  \"diamantes\": 0,\n  \"cantidad1\": 0,\n  \"cantidad2\": 0,\n"
                            "  \"cantidad3\": 2,\n  \"cantidad4\": 0,\n  \"cantidad5\": 0,\n"
                            "  \"niveles\": 0,\n  \"nivel1\": -4,\n  \"exp\": 2.5,\n"
                            "  \"requisitoUp\": 100,\n  \"desbloqueoNiveles\": true\n}\n");
}

TEST_F(SaveCommandTest, ShowLeavesADamagedFileAndSetMovesItAside) {
    Spit(SaveFile(), "not a save");
    Result show = RunTool({"save", "show", "--data-dir", dir.Path()});
    EXPECT_EQ(show.status, 1);
    EXPECT_NE(show.err.find("is damaged"), std::string::npos) << show.err;
    EXPECT_EQ(Slurp(SaveFile()), "not a save");

    Result set = RunTool({"save", "set", "coins=3", "--data-dir", dir.Path()});
    EXPECT_EQ(set.status, 0);
    // The damaged bytes are kept under a new name, and the new profile starts from defaults: coins
    // 3 as given, requisitoUp 100.
    EXPECT_EQ(Slurp(SaveFile() + ".damaged"), "not a save");
    std::optional<profile::DatosAGuardar> d = profile::ReadDatos(Slurp(SaveFile()));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->coins, 3);
    EXPECT_EQ(d->requisitoUp, 100.0f);
}

TEST_F(SaveCommandTest, BadInputExitsWithStatusTwoAndTouchesNothing) {
    ASSERT_EQ(RunTool({"save", "set", "coins=9", "--data-dir", dir.Path()}).status, 0);
    const std::string before = Slurp(SaveFile());
    // 99999999999 does not fit an int, and 1e99 is beyond the largest float, about 3.4e38. The
    // pair coins=1 coins=y shows that a valid first assignment is not written when a later one
    // fails.
    const cli::Args bad[] = {
        {"save"},
        {"save", "frob"},
        {"save", "set"},
        {"save", "set", "coins"},
        {"save", "set", "coins="},
        {"save", "set", "coins=x"},
        {"save", "set", "coins=12abc"},
        {"save", "set", "coins=99999999999"},
        {"save", "set", "cantidad6=1"},
        {"save", "set", "gems=1"},
        {"save", "set", "diamantes=1"},
        {"save", "set", "desbloqueoNiveles=false"},
        {"save", "set", "exp=nan"},
        {"save", "set", "requisitoUp=1e99"},
        {"save", "set", "coins=1", "coins=y"},
        // Counts cannot be negative (the menu would show -1 coins).
        {"save", "set", "coins=-1"},
        {"save", "set", "cantidad5=-3"},
        {"save", "show", "--data-dir"},
        {"save", "show", "--seed", "1"},
        {"save", "show", "extra"},
    };
    for (cli::Args a : bad) {
        SCOPED_TRACE(::testing::PrintToString(a));
        a.push_back("--data-dir");
        a.push_back(dir.Path());
        Result r = RunTool(a);
        EXPECT_EQ(r.status, 2);
        // rfind with position 0 matches at the start alone, so this is a prefix check.
        EXPECT_EQ(r.err.rfind("tirachinas: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("save set coins=N"), std::string::npos);
        EXPECT_EQ(Slurp(SaveFile()), before);
    }
    // The loop appends arguments to each entry, so the option with nothing after it is tried here.
    EXPECT_EQ(RunTool({"save", "show", "--data-dir"}).status, 2);
    Result negative = RunTool({"save", "set", "coins=-1", "--data-dir", dir.Path()});
    EXPECT_NE(negative.err.find("coins wants a whole number from 0 to 2147483647, not '-1'"),
              std::string::npos)
        << negative.err;
    // The carried values take any int, as the file holds them.
    EXPECT_EQ(RunTool({"save", "set", "niveles=-5", "--data-dir", dir.Path()}).status, 0);
}

}  // namespace
