// `tirachinas save show|set`: the player's save file, for players and support.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli.h"
#include "platform/storage/datadir.h"
#include "platform/storage/files.h"
#include "profile/datos_a_guardar.h"

namespace tira::cli {
namespace {

using profile::DatosAGuardar;

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string JsonFloat(float f) {
    // JSON has no NaN or infinity; a file may still hold them, so name them.
    if (std::isnan(f)) return "\"NaN\"";
    if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buf[32];
    // Nine significant digits are enough to get the same float back; 0.1f prints as 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", double(f));
    return buf;
}

void PrintJson(const std::string& path, const std::string& library, const DatosAGuardar& d) {
    std::printf("{\n  \"file\": %s,\n  \"library\": %s,\n", JsonString(path).c_str(),
                JsonString(library).c_str());
    std::printf("  \"coins\": %d,\n  \"diamantes\": %d,\n", d.coins, d.diamantes);
    // Gathers the five separate fields so that index k prints under key number k + 1; the order
    // must stay that of the names.
    const int32_t cantidad[5] = {d.cantidad1, d.cantidad2, d.cantidad3, d.cantidad4, d.cantidad5};
    for (int k = 0; k < 5; ++k) std::printf("  \"cantidad%d\": %d,\n", k + 1, cantidad[k]);
    std::printf("  \"niveles\": %d,\n  \"nivel1\": %d,\n", d.niveles, d.nivel1);
    std::printf("  \"exp\": %s,\n  \"requisitoUp\": %s,\n", JsonFloat(d.exp).c_str(),
                JsonFloat(d.requisitoUp).c_str());
    std::printf("  \"desbloqueoNiveles\": %s\n}\n", d.desbloqueoNiveles ? "true" : "false");
}

// The cases are kept apart because Set treats each differently: None starts from a new profile,
// Damaged moves the file aside first, and Unreadable stops without touching it.
enum class Found { Good, None, Damaged, Unreadable };

// Reads without touching the file; `why` tells what is wrong with it, `bytes` what it holds.
Found ReadSave(const std::string& path, DatosAGuardar& d, std::string& library, std::string& why,
               std::string* bytesOut = nullptr) {
    std::string bytes;
    files::ReadResult r = files::ReadFile(path, bytes, 64 * 1024);
    if (r.status == files::ReadStatus::Missing) return Found::None;
    why = r.error;
    if (r.status == files::ReadStatus::Unreadable) return Found::Unreadable;
    // Filled before the damage tests, so Set can still pass on the contents of a file that turns
    // out to be damaged.
    if (bytesOut) *bytesOut = bytes;
    // Whatever is neither Ok, Missing nor Unreadable counts as damage, with the reader's own error
    // as the reason.
    if (r.status != files::ReadStatus::Ok) return Found::Damaged;
    std::vector<std::string> repairs;
    std::optional<DatosAGuardar> got = profile::ReadDatos(bytes, &why, &library, &repairs);
    if (!got) return Found::Damaged;
    // Repairs are told on stderr, which leaves stdout as pure JSON.
    for (const auto& repair : repairs)
        std::fprintf(stderr, "the save file %s was read with a repair: %s\n", path.c_str(),
                     repair.c_str());
    // Assigned only on success; in the other cases the caller's d keeps the values it came with.
    d = *got;
    return Found::Good;
}

int Show(const std::string& path) {
    DatosAGuardar d;
    std::string library, why;
    switch (ReadSave(path, d, library, why)) {
        case Found::None:
            std::fprintf(stderr, "no save file at %s\n", path.c_str());
            return 1;
        case Found::Damaged:
            std::fprintf(stderr, "the save file %s is damaged: %s\n", path.c_str(), why.c_str());
            return 1;
        case Found::Unreadable:
            std::fprintf(stderr, "the save file %s cannot be read: %s\n", path.c_str(),
                         why.c_str());
            return 1;
        case Found::Good:
            PrintJson(path, library, d);
            return 0;
    }
    return 1;
}

// Changes one field or throws. Pairs are applied in order, so when a key is given twice the later
// value stands.
void SetField(DatosAGuardar& d, const std::string& pair) {
    std::size_t eq = pair.find('=');
    if (eq == std::string::npos) throw UsageError{"save set wants KEY=VALUE, not '" + pair + "'"};
    std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
    // The two arrays go together by index, and the count rule below relies on the first six being
    // coins and the charges. A new key must go into both at the same place, with the loop bound
    // and that rule adjusted.
    int32_t* ints[] = {&d.coins,     &d.cantidad1, &d.cantidad2, &d.cantidad3,
                       &d.cantidad4, &d.cantidad5, &d.niveles,   &d.nivel1};
    const char* intNames[] = {"coins",     "cantidad1", "cantidad2", "cantidad3",
                              "cantidad4", "cantidad5", "niveles",   "nivel1"};
    for (int k = 0; k < 8; ++k) {
        if (key != intNames[k]) continue;
        // Coins and charges are counts; the carried values take any int.
        const bool count = k < 6;
        int32_t v = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // With these tests "coins=-1" is refused but "nivel1=-1" is accepted, and 2147483648 fails
        // through ec as out of range.
        if (value.empty() || ec != std::errc() || p != value.data() + value.size() ||
            (count && v < 0))
            throw UsageError{key + " wants a whole number from " + (count ? "0" : "-2147483648") +
                             " to 2147483647, not '" + value + "'"};
        *ints[k] = v;
        return;
    }
    if (key == "exp" || key == "requisitoUp") {
        char* end = nullptr;
        float v = std::strtof(value.c_str(), &end);
        // strtof also accepts "inf" and "nan"; isfinite keeps them out, as it does a value too
        // large for a float.
        if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(v))
            throw UsageError{key + " wants a number, not '" + value + "'"};
        (key == "exp" ? d.exp : d.requisitoUp) = v;
        return;
    }
    // Show prints these two keys, so a player may well try them; the message says why they are
    // refused.
    if (key == "diamantes" || key == "desbloqueoNiveles")
        throw UsageError{key + " is always written as " + (key == "diamantes" ? "0" : "true") +
                         " and cannot be set"};
    throw UsageError{"unknown key '" + key +
                     "' (coins, cantidad1 to cantidad5, niveles, nivel1, exp, requisitoUp)"};
}

// Keys not given keep what the file holds (or the values of a new profile).
int Set(const std::string& path, const std::vector<std::string>& pairs) {
    DatosAGuardar scratch;
    for (const auto& p : pairs) SetField(scratch, p);  // bad input fails before anything is touched
    // Read, change and write under the folder's lock: a game saving meanwhile waits, and its
    // file is not replaced by one made from what it held before.
    files::FolderLock lock(paths::DataDir());
    if (lock.Busy()) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), lock.Error().c_str());
        return 1;
    }
    DatosAGuardar d;
    std::string library, why, bytes;
    // Found::None needs no branch of its own: d is then still a freshly made profile, and the
    // pairs are applied to that.
    Found found = ReadSave(path, d, library, why, &bytes);
    if (found == Found::Unreadable) {
        std::fprintf(stderr, "the save file %s cannot be read (%s); it is left as it is\n",
                     path.c_str(), why.c_str());
        return 1;
    }
    if (found == Found::Damaged) {
        // error is declared before aside because the call that initialises aside writes to it. An
        // empty result means the move failed, and Set then stops so that the damaged file is not
        // written over.
        std::string error, aside = files::MoveAside(path, &error, bytes.empty() ? nullptr : &bytes);
        if (aside.empty()) {
            std::fprintf(stderr,
                         "the save file %s is damaged (%s) and cannot be moved aside (%s)\n",
                         path.c_str(), why.c_str(), error.c_str());
            return 1;
        }
        std::fprintf(stderr, "the save file %s was damaged (%s); moved it to %s\n", path.c_str(),
                     why.c_str(), aside.c_str());
        d = DatosAGuardar();
    }
    // The same pairs passed on the scratch profile, so they cannot throw here, after a damaged
    // file may already have been moved.
    for (const auto& p : pairs) SetField(d, p);
    // Forced on every write, whatever the file held, to match what SetField tells the user about
    // these two keys.
    d.diamantes = 0;
    d.desbloqueoNiveles = true;
    std::string error;
    if (!files::WriteFileAtomic(path, profile::WriteDatos(d), &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    PrintJson(path, std::string(profile::kLibraryName), d);
    // Only a warning: the file has been written by now and the exit status stays 0.
    if (files::RunLockHeld(paths::DataDir()))
        std::fprintf(stderr,
                     "the game is running with this data folder: its next save writes the "
                     "profile it holds over this one\n");
    return 0;
}

// Reads its words by hand because Options::Next refuses those without leading dashes, and
// KEY=VALUE pairs have none. --data-dir may stand before, between or after the pairs.
int RunSaveCommand(const Args& args) {
    if (args.empty() || (args[0] != "show" && args[0] != "set"))
        throw UsageError{"save wants 'show' or 'set'"};
    std::vector<std::string> pairs;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size()) throw UsageError{"option --data-dir needs a value"};
            if (args[i + 1].empty()) throw UsageError{"option --data-dir wants a folder, not ''"};
            // Must happen before the folder check and SavePath below, which are to see the chosen
            // folder. The increment steps over the value so that it is not taken for a pair.
            paths::SetDataDir(args[++i]);
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError{"unknown option '" + args[i] + "'"};
        } else if (args[0] == "set") {
            pairs.push_back(args[i]);
        } else {
            throw UsageError{"unexpected argument '" + args[i] + "'"};
        }
    }
    // Checked after the loop, since "save set --data-dir DIR" has further words but still no pair.
    if (args[0] == "set" && pairs.empty())
        throw UsageError{"save set wants at least one KEY=VALUE"};
    std::string why;
    if (!files::UsableFolder(paths::DataDirSetting(), &why)) {
        std::fprintf(stderr, "tirachinas: the data folder %s is not a folder (%s)\n",
                     paths::DataDirSetting().c_str(), why.c_str());
        return 1;
    }
    const std::string path = profile::SavePath();
    return args[0] == "show" ? Show(path) : Set(path, pairs);
}

const Registrar reg({"save",
                     "save show [--data-dir DIR]\n"
                     "save set coins=N cantidad1=N ... [--data-dir DIR]",
                     RunSaveCommand});

}  // namespace
}  // namespace tira::cli
