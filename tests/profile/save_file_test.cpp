/*
 * Checks the profile's whole way to disk and back: Put sets the static fields of Ads, Guardar
 * writes them to 12122.yin in the data folder, Cargar reads them back, and ExpectProfile compares.
 * Known bytes pin the file layout, and patched copies of them stand for damaged or slightly wrong
 * files. Injected faults, held locks and odd file types show what a failed load or save leaves
 * behind. Ads, the data folder, and the fault and hook settings are shared by the whole process,
 * so the fixture sets them up and resets them around each test.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "menu/ads.h"
#include "platform/storage/datadir.h"
#include "platform/storage/files.h"
#include "platform/core/log.h"
#include "profile/datos_a_guardar.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tira;
using profile::DatosAGuardar;
using tira::testutil::Slurp;
using tira::testutil::Spit;

namespace {

// Takes two digits at a time, so "d204" gives the bytes d2 and 04. The loop condition drops an odd
// last digit, and stoi throws if a pair does not begin with a hex digit.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Coins 1234, charges 1 to 5, niveles -7, nivel1 INT_MAX, exp 1.5, requisitoUp 100, library
// "Tirachinas": 245 bytes.
const std::string kKnownFile = FromHex(
    "0001000000ffffffff01000000000000000c020000000a546972616368696e61"
    "7305010000000d4461746f7341477561726461720c00000005636f696e730964"
    "69616d616e7465730963616e7469646164310963616e7469646164320963616e"
    "7469646164330963616e7469646164340963616e746964616435076e6976656c"
    "6573066e6976656c31036578700b72657175697369746f557011646573626c6f"
    "7175656f4e6976656c6573000000000000000000000000080808080808080808"
    "0b0b0102000000d2040000000000000100000002000000030000000400000005"
    "000000f9ffffffffffff7f0000c03f0000c842010b");

struct Profile {
    int coins;
    std::array<int, 5> cantidad;
    int niveles, nivel1;
    float exp, requisitoUp;
};

// Overwrites every field that ExpectProfile compares, so nothing of an earlier case can make a
// later one pass.
void Put(const Profile& p) {
    Ads::coins = p.coins;
    Ads::cantidad = p.cantidad;
    Ads::niveles = p.niveles;
    Ads::nivel1 = p.nivel1;
    Ads::exp = p.exp;
    Ads::requisitoUp = p.requisitoUp;
}

// Compares the bits, since == would call a NaN different from itself and -0.0 equal to 0.0, and
// both values occur in the round trip cases.
bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectProfile(const Profile& p) {
    EXPECT_EQ(Ads::coins, p.coins);
    EXPECT_EQ(Ads::cantidad, p.cantidad);
    EXPECT_EQ(Ads::niveles, p.niveles);
    EXPECT_EQ(Ads::nivel1, p.nivel1);
    EXPECT_TRUE(SameFloat(Ads::exp, p.exp)) << Ads::exp << " vs " << p.exp;
    EXPECT_TRUE(SameFloat(Ads::requisitoUp, p.requisitoUp))
        << Ads::requisitoUp << " vs " << p.requisitoUp;
}

// The profile of a game that has not saved yet; requisitoUp begins at 100, not 0.
const Profile kInitial{0, {0, 0, 0, 0, 0}, 0, 0, 0.0f, 100.0f};
const Profile kKnown{1234, {1, 2, 3, 4, 5}, -7, INT_MAX, 1.5f, 100.0f};
// Differs from kKnown in every field, so after a load it is plain which of the two is in memory.
const Profile kOther{88, {9, 0, 0, 0, 1}, 3, 4, 2.25f, 150.0f};

// Files in the folder other than the data and the lock: temporary files of writers.
std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) out.push_back(name);
    }
    return out;
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder comes first in each test: Guardar and Cargar take no path and use
        // whatever folder was set last.
        paths::SetDataDir(dir.Path());
        Put(kInitial);
    }
    void TearDown() override {
        // Runs even when a test stops at a failed ASSERT, so a fault set half way cannot reach the
        // next test. The hook must go too: WritesTheExactLayout installs one that refers to a
        // local variable of the test body, which is gone by now.
        files::SetWriteFaultForTesting(files::WriteFault::None);
        files::SetReadFaultForTesting(files::ReadFault::None);
        files::SetLockWaitForTesting(2);
        files::SetAfterWriteHook(nullptr);
        Put(kInitial);
    }
    std::string SaveFile() const { return dir.File("12122.yin"); }
    tira::testutil::TempDir dir;
};

TEST_F(SaveFileTest, WritesTheExactLayout) {
    int syncs = 0;
    files::SetAfterWriteHook([&] { ++syncs; });
    Put(kKnown);
    Ads::Guardar();
    EXPECT_EQ(profile::SavePath(), SaveFile());
    std::string bytes = Slurp(SaveFile());
    // The 235 bytes are all but the library name and include its one length byte; with the ten
    // letters of "Tirachinas" that makes 245.
    ASSERT_EQ(bytes.size(), 235u + profile::kLibraryName.size());
    EXPECT_EQ(bytes, kKnownFile);
    // Checked before the second save below, which runs with the hook still installed and would
    // count again.
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(Temporaries(dir.Path()).empty());

    // A profile that was never saved writes requisitoUp 100 and the other carried values 0.
    Put(kInitial);
    Ads::Guardar();
    std::optional<DatosAGuardar> fresh = profile::ReadDatos(Slurp(SaveFile()));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(*fresh, DatosAGuardar());
    EXPECT_EQ(fresh->requisitoUp, 100.0f);
}

TEST_F(SaveFileTest, RoundTripsEveryFieldAndTheSecondOfTwoSavesWins) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The ends of the int range, negative counts, -0.0, the smallest denormal, the largest floats,
    // NaN and both infinities. The file must carry each of them unchanged; the limits that the
    // save command puts on counts do not apply here.
    const Profile cases[] = {
        kKnown,
        {INT_MIN, {INT_MIN, -1, INT_MAX, 0, 1 << 30}, INT_MIN, -1, -0.0f, -1e-45f},
        {INT_MAX,
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
         INT_MAX,
         INT_MAX,
         FLT_MAX,
         -FLT_MAX},
        {-50, {-1, -2, -3, -4, -5}, -100, -200, nan, inf},
        {7, {0, 0, 0, 0, 0}, 0, 0, FLT_MIN, -inf},
    };
    for (const Profile& p : cases) {
        // kOther is saved first so that p has to replace an existing file, and is put back in
        // memory before the load so that the values compared can only have come from disk.
        Put(kOther);
        Ads::Guardar();
        Put(p);
        Ads::Guardar();
        Put(kOther);
        Ads::Cargar();
        ExpectProfile(p);
    }
}

TEST_F(SaveFileTest, AnyLibraryNameLoadsTheSameProfile) {
    // requisitoUp is left at its default of 100, which is also what kKnown holds.
    DatosAGuardar d;
    d.coins = 1234;
    d.cantidad1 = 1, d.cantidad2 = 2, d.cantidad3 = 3, d.cantidad4 = 4, d.cantidad5 = 5;
    d.niveles = -7, d.nivel1 = INT_MAX, d.exp = 1.5f;
    // 200 bytes needs a two-byte length.
    for (std::string name : {std::string(), std::string("Assembly, Version=1.0.0.0"),
                             std::string("Bibliothèque ünd 図書館"), std::string(200, 'L')}) {
        Put(kInitial);
        std::string bytes = profile::WriteDatos(d, name);
        // The length is stored seven bits to a byte, so names of 128 bytes or more need a second
        // length byte: 200 letters give 235 + 200 + 1 = 436 bytes. size() counts UTF-8 bytes, not
        // characters.
        EXPECT_EQ(bytes.size(), 235 + name.size() + (name.size() >= 128 ? 1 : 0));
        Spit(SaveFile(), bytes);
        Ads::Cargar();
        ExpectProfile(kKnown);
        std::string library;
        ASSERT_TRUE(profile::ReadDatos(bytes, nullptr, &library));
        EXPECT_EQ(library, name);
    }
}

TEST_F(SaveFileTest, AlwaysWritesNoDiamondsAndLevelsUnlocked) {
    DatosAGuardar d;
    d.coins = 5;
    // Ads gets neither of these two values back to save: the file loads without complaint, but the
    // next save writes 0 and true whatever was read.
    d.diamantes = 999;
    d.desbloqueoNiveles = false;
    Spit(SaveFile(), profile::WriteDatos(d, "Other"));
    Ads::Cargar();
    EXPECT_EQ(Ads::coins, 5);
    Ads::Guardar();
    std::optional<DatosAGuardar> back = profile::ReadDatos(Slurp(SaveFile()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->coins, 5);
    EXPECT_EQ(back->diamantes, 0);
    EXPECT_TRUE(back->desbloqueoNiveles);
}

TEST_F(SaveFileTest, MissingFileLogsThePathAndErrorAndKeepsTheProfile) {
    Put(kOther);
    log::Capture cap;
    Ads::Cargar();
    ExpectProfile(kOther);
    ASSERT_GE(cap.lines.size(), 2u);
    // The order of the log lines is part of the check: first the path alone, then a line beginning
    // with "Error". Loading must not create the file either.
    EXPECT_EQ(cap.lines[0], SaveFile());
    EXPECT_EQ(cap.lines[1].rfind("Error", 0), 0u) << cap.lines[1];
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

// Bytes of a good file with some bytes changed.
std::string Patched(std::size_t at, std::string_view with) {
    std::string b = kKnownFile;
    // Replaces as many bytes as it puts in, so the file keeps its 245 bytes and the offsets of all
    // later fields. A literal passed as the patch ends at its first zero byte, so a patch
    // containing one needs an explicit length.
    b.replace(at, with.size(), with);
    return b;
}

std::vector<std::pair<std::string, std::string>> DamagedFiles() {
    std::vector<std::pair<std::string, std::string>> cases;
    // Every proper prefix, from 0 to 244 bytes, so the file ends once inside or just before each
    // field.
    for (std::size_t n = 0; n < kKnownFile.size(); ++n)
        cases.push_back({"cut at " + std::to_string(n), kKnownFile.substr(0, n)});
    // Offsets into kKnownFile. The header takes 17 bytes; the library record is a type byte, a
    // 4-byte id and 11 bytes of name with its length, so the class record begins at 33. After its
    // own 5 bytes and the 14 of the class name comes the member count, at 52. Past those 4 bytes
    // and 115 bytes of member names lie the twelve binary types, at 171, and the twelve primitive
    // types, at 183.
    const std::size_t lib = 17, cls = lib + 5 + 11, count = cls + 5 + 14;
    const std::size_t types = count + 4 + 115, infos = types + 12;
    // Lengths hold seven bits per byte, lowest first: ff ff ff ff 07 is 2147483647, and ff 7f is
    // 127 + 127 * 128 = 16383, both far past the end of the file. A reader has to check such a
    // length or count against the bytes left before it uses it.
    cases.insert(cases.end(),
                 {
                     {"header record type", Patched(0, "\x01")},
                     {"major version", Patched(9, "\x02")},
                     {"minor version", Patched(13, "\x01")},
                     {"library record type", Patched(lib, "\x0D")},
                     {"class record type", Patched(cls, "\x04")},
                     {"message end record type", Patched(kKnownFile.size() - 1, "\x0A")},
                     {"object id not the root", Patched(cls + 1, "\x07")},
                     {"class library id", Patched(infos + 12, "\x03")},
                     {"huge library name length", Patched(lib + 5, "\xff\xff\xff\xff\x07")},
                     {"length of six bytes", Patched(lib + 5, "\xff\xff\xff\xff\xff\x01")},
                     {"class name length 127", Patched(cls + 5, "\x7f")},
                     {"class name length past the end", Patched(cls + 5, "\xff\x7f")},
                     {"member count huge", Patched(count, "\xff\xff\xff\x7f")},
                     {"member count negative", Patched(count, std::string("\xff\xff\xff\xff", 4))},
                     {"member count 11", Patched(count, "\x0b")},
                     {"member count 13", Patched(count, "\x0d")},
                     {"other class", Patched(cls + 6, "X")},
                     {"other member name", Patched(cls + 5 + 14 + 4 + 1, "C")},
                     {"binary type String", Patched(types, "\x01")},
                     {"binary type Class", Patched(types + 11, "\x04")},
                     {"coins as Int64", Patched(infos, "\x09")},
                     {"exp as Double", Patched(infos + 9, "\x06")},
                     {"unknown primitive", Patched(infos + 4, "\x2a")},
                     {"not UTF-8 name", Patched(lib + 6, "\xc3\x28")},
                     {"empty", ""},
                     {"text", "coins=1000000\n"},
                     {"zeros", std::string(245, '\0')},
                     {"ones", std::string(4096, '\xff')},
                 });
    // A fixed seed makes the garbled files the same in every run. The unsigned arithmetic wraps at
    // 32 bits by definition; the middle bits choose the position and the top byte the new value.
    uint32_t x = 12345;
    for (int i = 0; i < 8; ++i) {
        std::string g = kKnownFile;
        for (int k = 0; k < 6; ++k) {
            x = x * 1664525u + 1013904223u;
            g[(x >> 8) % g.size()] = char(x >> 24);
        }
        // Changes that land only in the stored values can still make a readable file, and such a
        // file does not belong among the damaged ones. Skipped files leave gaps in the numbering.
        if (!profile::ReadDatos(g)) cases.push_back({"garbled " + std::to_string(i), g});
    }
    return cases;
}

TEST_F(SaveFileTest, DamagedFilesAreMovedAsideAndTheProfileStaysUsable) {
    for (const auto& [name, bytes] : DamagedFiles()) {
        SCOPED_TRACE(name);
        // The reader alone, on a buffer of exactly that size so any read past it is caught.
        auto exact = std::make_unique<char[]>(bytes.size());
        if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
        std::string why;
        EXPECT_FALSE(profile::ReadDatos(std::string_view(exact.get(), bytes.size()), &why));
        EXPECT_FALSE(why.empty());

        // kOther in memory shows that a failed load changes no field, not even those that come
        // before the damage.
        Put(kOther);
        Spit(SaveFile(), bytes);
        log::Capture cap;
        Ads::Cargar();
        ExpectProfile(kOther);
        EXPECT_TRUE(cap.Contains("damaged"));
        EXPECT_FALSE(std::filesystem::exists(SaveFile()));
        EXPECT_EQ(Slurp(SaveFile() + ".damaged"), bytes);
        // Frees the name for the next case, since a second damaged file would go to ".damaged-2"
        // instead.
        std::filesystem::remove(SaveFile() + ".damaged");
        // The next save writes a good file.
        Ads::coins += 1;
        Ads::Guardar();
        Put(kInitial);
        Ads::Cargar();
        // 88 + 1 = 89: the save after the damage went through and reads back.
        EXPECT_EQ(Ads::coins, kOther.coins + 1);
    }
}

TEST_F(SaveFileTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    Spit(SaveFile(), "first");
    Ads::Cargar();
    Spit(SaveFile(), "second");
    Ads::Cargar();
    // Both damaged files are kept: the first keeps the plain name and the second gets a number.
    EXPECT_EQ(Slurp(SaveFile() + ".damaged"), "first");
    EXPECT_EQ(Slurp(SaveFile() + ".damaged-2"), "second");
}

// What other writers leave: not valid MS-NRBF, but plainly the profile.
TEST_F(SaveFileTest, SlipsOfOtherWritersAreReadLoggedAndWrittenWholeAtTheNextSave) {
    const std::size_t lib = 17, libraryRecord = 5 + 11;  // type, id, length, "Tirachinas"
    // Adds up to 199, where the values begin. The eleven 4-byte numbers before the boolean put it
    // at 199 + 44 = 243, with the message end byte at 244.
    const std::size_t values = 17 + libraryRecord + 5 + 14 + 4 + 115 + 12 + 12 + 4;
    std::string noLibrary = kKnownFile;
    noLibrary.erase(lib, libraryRecord);
    const struct {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"no library record", noLibrary, "no BinaryLibrary record"},
        {"boolean 2", Patched(values + 44, "\x02"), "boolean desbloqueoNiveles is 2"},
        {"boolean 255 without a library", noLibrary.substr(0, noLibrary.size() - 2) + "\xff\x0b",
         "boolean desbloqueoNiveles is 255"},
        {"bytes after the end",
         kKnownFile + "\x0b"
                      "junk",
         "5 bytes after the message end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Spit(SaveFile(), c.bytes);
        // kOther goes in first, so finding kKnown proves that the repaired file was really loaded.
        Put(kOther);
        log::Capture cap;
        Ads::Cargar();
        ExpectProfile(kKnown);
        EXPECT_TRUE(cap.Contains("was repaired")) << c.name;
        EXPECT_TRUE(cap.Contains(c.logged)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".damaged"));
        Ads::Guardar();
        // The repair is made in memory at load; it is the save that puts the complete layout back
        // on disk, byte for byte.
        EXPECT_EQ(Slurp(SaveFile()), kKnownFile);
    }
    // Still strict elsewhere: a class that names a library other than the one given.
    std::string otherLibrary = Patched(values - 4, "\x03");
    Spit(SaveFile(), otherLibrary);
    Ads::Cargar();
    EXPECT_EQ(Slurp(SaveFile() + ".damaged"), otherLibrary);
}

// Only bytes that make no sense are set aside: a file that cannot be read may read well the
// next time, so nothing of this run touches it.
TEST_F(SaveFileTest, AFileThatCannotBeReadIsLeftAndNotWrittenOverWhileTheGameRuns) {
    Put(kKnown);
    Ads::Guardar();
    // Expects a SaveFile() that cannot be read, either by its kind or through a fault set
    // beforehand. It loads, then tries to save, and checks that both fail with a reason and that
    // memory stays as it was. The caller checks the file itself afterwards.
    auto unreadable = [&](const std::string& reason) {
        SCOPED_TRACE(reason);
        Put(kOther);
        {
            log::Capture cap;
            Ads::Cargar();
            // Cleared before the save is tried, so the refusal below comes from the failed load
            // being remembered, not from a second read error.
            files::SetReadFaultForTesting(files::ReadFault::None);
            EXPECT_TRUE(cap.Contains("cannot be read (")) << reason;
            EXPECT_TRUE(cap.Contains(reason));
            EXPECT_TRUE(cap.Contains("plays on from the profile in memory"));
        }
        ExpectProfile(kOther);  // the game goes on with what it holds
        std::string why;
        EXPECT_FALSE(Ads::Guardar(&why));
        EXPECT_NE(why.find("could not be read"), std::string::npos) << why;
        ExpectProfile(kOther);
        EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".damaged"));
    };
    // An I/O error, injected: as root every permission is granted.
    files::SetReadFaultForTesting(files::ReadFault::IoError);
    unreadable("Input/output error");
    EXPECT_EQ(Slurp(SaveFile()), kKnownFile);
    // Read well again later in the run (the disk is back): saving works again.
    Put(kInitial);
    // A load that succeeds lifts the refusal, so the save after it is allowed.
    Ads::Cargar();
    ExpectProfile(kKnown);
    EXPECT_TRUE(Ads::Guardar());

    // A FIFO (which would block a plain open), a folder, a link to another file.
    std::filesystem::remove(SaveFile());
    ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0644), 0);
    unreadable("a FIFO");
    EXPECT_TRUE(std::filesystem::is_fifo(SaveFile()));
    std::filesystem::remove(SaveFile());
    std::filesystem::create_directory(SaveFile());
    unreadable("a folder");
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
    std::filesystem::remove(SaveFile());
    Spit(dir.File("other.yin"), kKnownFile);
    std::filesystem::create_symlink(dir.File("other.yin"), SaveFile());
    unreadable("symbolic link");
    // The link's target holds a good profile, yet it was neither loaded nor written through the
    // link.
    EXPECT_EQ(Slurp(dir.File("other.yin")), kKnownFile);
    EXPECT_TRUE(std::filesystem::is_symlink(SaveFile()));
    // Removes the link and not the file it points to. With nothing at the path the next load finds
    // the file missing, which does not block saving as an unreadable one does.
    std::filesystem::remove(SaveFile());
    Ads::Cargar();  // missing now: the first start's rules
    EXPECT_TRUE(Ads::Guardar());
}

TEST_F(SaveFileTest, TwoCopiesOfTheGameNeverShareATemporaryFileAndTakeTurnsAtTheLock) {
    Put(kKnown);
    Ads::Guardar();
    // Copy A dies between its write and its rename; copy B's save is untouched by A's file,
    // and removes it (under the lock, no other writer is half way).
    files::SetWriteFaultForTesting(files::WriteFault::CrashBeforeRename);
    Put(kOther);
    EXPECT_FALSE(Ads::Guardar());
    files::SetWriteFaultForTesting(files::WriteFault::None);
    ASSERT_EQ(Temporaries(dir.Path()).size(), 1u);
    EXPECT_EQ(Slurp(SaveFile()), kKnownFile);
    Put(kKnown);
    EXPECT_TRUE(Ads::Guardar());
    EXPECT_EQ(Slurp(SaveFile()), kKnownFile);
    EXPECT_TRUE(Temporaries(dir.Path()).empty());

    // A link planted where a temporary file could go is never written through.
    Spit(dir.File("victim"), "keep");
    for (const char* name : {"12122.yin.new", "12122.yin.tmp-1-1-00000000"})
        std::filesystem::create_symlink(dir.File("victim"), dir.File(name));
    Put(kOther);
    EXPECT_TRUE(Ads::Guardar());
    EXPECT_EQ(Slurp(dir.File("victim")), "keep");

    // Another program holds the folder's lock: the save waits for it, then gives up with the
    // reason, and the file stays whole.
    files::SetLockWaitForTesting(0);
    // flock locks belong to the open file description, so this second open of the lock file
    // conflicts with the save's own lock even inside one process. Closing the descriptor releases
    // it.
    int other = ::open(dir.File(".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    Put(kKnown);
    std::string why;
    EXPECT_FALSE(Ads::Guardar(&why));
    EXPECT_NE(why.find("holds the lock"), std::string::npos) << why;
    ::close(other);
    files::SetLockWaitForTesting(2);
    std::optional<DatosAGuardar> onDisk = profile::ReadDatos(Slurp(SaveFile()));
    ASSERT_TRUE(onDisk);
    // Still the coins of the last successful save, 88, so the refused one wrote nothing.
    EXPECT_EQ(onDisk->coins, kOther.coins);
    EXPECT_TRUE(Ads::Guardar());
    EXPECT_EQ(Slurp(SaveFile()), kKnownFile);
}

TEST_F(SaveFileTest, ACrashBetweenWriteAndRenameLeavesTheOldProfile) {
    Put(kKnown);
    Ads::Guardar();
    Put(kOther);
    // The save gets as far as a finished temporary file; only the rename that would replace the
    // old profile is left out.
    files::SetWriteFaultForTesting(files::WriteFault::CrashBeforeRename);
    Ads::Guardar();
    files::SetWriteFaultForTesting(files::WriteFault::None);
    // What a crash leaves: the finished new file beside the untouched old one.
    EXPECT_EQ(Temporaries(dir.Path()).size(), 1u);
    EXPECT_EQ(Slurp(SaveFile()), kKnownFile);
    // The next start loads the old profile, and saves again as usual.
    Put(kInitial);
    Ads::Cargar();
    ExpectProfile(kKnown);
    Put(kOther);
    Ads::Guardar();
    Put(kInitial);
    Ads::Cargar();
    ExpectProfile(kOther);
}

TEST_F(SaveFileTest, AFailedSaveIsLoggedAndLosesNothing) {
    Put(kKnown);
    Ads::Guardar();
    // A full disk: the old file is whole, nothing is left beside it.
    Put(kOther);
    // Unlike the crash, a write that fails while the program lives on must clean up its temporary
    // file.
    files::SetWriteFaultForTesting(files::WriteFault::DiskFull);
    {
        // The inner scope ends this capture before the second one below begins.
        log::Capture cap;
        Ads::Guardar();
        EXPECT_TRUE(cap.Contains("cannot save the profile to " + SaveFile()));
    }
    files::SetWriteFaultForTesting(files::WriteFault::None);
    EXPECT_EQ(Slurp(SaveFile()), kKnownFile);
    EXPECT_TRUE(Temporaries(dir.Path()).empty());
    ExpectProfile(kOther);

    // A data folder that cannot exist (a file stands where the folder should be).
    Spit(dir.File("blocker"), "x");
    // The parent of this path is a regular file, so the folder cannot be created even by root. A
    // test relying on permissions would not fail there, as root passes those checks.
    paths::SetDataDir(dir.File("blocker") + "/data");
    log::Capture cap;
    Ads::Guardar();
    EXPECT_TRUE(cap.Contains("cannot save the profile"));
    ExpectProfile(kOther);
    Ads::Cargar();  // cannot be read either: still the profile in memory
    ExpectProfile(kOther);
    // The file in the way is neither replaced nor removed to make room for the folder.
    EXPECT_EQ(Slurp(dir.File("blocker")), "x");
}

}  // namespace
