/*
 * Converts the player's profile to and from an nrbf class record and keeps it in a save file. One
 * table, kLayout, drives comparing, writing and reading, so the three agree on names, types and
 * order. LoadSaveFile sorts a file into loaded, missing, unreadable or damaged, and remembers
 * unreadable paths in a set that WriteSaveFile consults before writing. That protection works only
 * if the load comes before the first save and uses the same path.
 */
#include "profile/datos_a_guardar.h"

#include <cstring>
#include <set>

#include "platform/storage/datadir.h"
#include "platform/storage/files.h"
#include "platform/core/log.h"
#include "platform/storage/nrbf.h"

namespace tira::profile {
namespace {

constexpr std::string_view kClassName = "DatosAGuardar";
// Has to match the rows of kLayout: 9 integers, 2 floats and 1 boolean. A missing row would leave
// a null name in the table, and the message in ReadDatos spells the 12 out.
constexpr std::size_t kMembers = 12;

// Name and type of each member, in file order, with where it lives in the record.
struct Layout {
    const char* name;
    nrbf::Primitive type;
    // Each row sets just one of these three pointers, the one that fits its type; the loops below
    // find the field by testing which is not null.
    int32_t DatosAGuardar::*i = nullptr;
    float DatosAGuardar::*f = nullptr;
    bool DatosAGuardar::*b = nullptr;
};

constexpr nrbf::Primitive kInt = nrbf::Primitive::Int32;
constexpr nrbf::Primitive kFloat = nrbf::Primitive::Single;

// The order and names are part of the file format. Moving or renaming a row makes ReadDatos refuse
// existing saves, and LoadSaveFile would then set them aside as damaged.
const Layout kLayout[kMembers] = {
    {"coins", kInt, &DatosAGuardar::coins},
    {"diamantes", kInt, &DatosAGuardar::diamantes},
    {"cantidad1", kInt, &DatosAGuardar::cantidad1},
    {"cantidad2", kInt, &DatosAGuardar::cantidad2},
    {"cantidad3", kInt, &DatosAGuardar::cantidad3},
    {"cantidad4", kInt, &DatosAGuardar::cantidad4},
    {"cantidad5", kInt, &DatosAGuardar::cantidad5},
    {"niveles", kInt, &DatosAGuardar::niveles},
    {"nivel1", kInt, &DatosAGuardar::nivel1},
    {"exp", kFloat, nullptr, &DatosAGuardar::exp},
    {"requisitoUp", kFloat, nullptr, &DatosAGuardar::requisitoUp},
    {"desbloqueoNiveles", nrbf::Primitive::Boolean, nullptr, nullptr,
     &DatosAGuardar::desbloqueoNiveles},
};

// Save files this run could not read: left as they are until a load reads them.
std::set<std::string>& Unreadable() {
    // Keyed by the path's exact text and kept for the life of the process.
    static std::set<std::string> paths;
    return paths;
}

// Compares bits, not values: a NaN equals an identical NaN, so an unchanged profile does not look
// changed, while 0.0 and -0.0 count as different.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

bool DatosAGuardar::operator==(const DatosAGuardar& o) const {
    for (const Layout& m : kLayout) {
        if (m.i && this->*m.i != o.*m.i) return false;
        if (m.f && !SameBits(this->*m.f, o.*m.f)) return false;
        if (m.b && this->*m.b != o.*m.b) return false;
    }
    return true;
}

std::string WriteDatos(const DatosAGuardar& d, std::string_view libraryName) {
    nrbf::ClassRecord r;
    r.libraryName = std::string(libraryName);
    r.className = std::string(kClassName);
    // One member is added per row, in table order, which is the order ReadDatos insists on.
    for (const Layout& m : kLayout) {
        if (m.i) r.members.push_back(nrbf::Member::Int32(m.name, d.*m.i));
        if (m.f) r.members.push_back(nrbf::Member::Single(m.name, d.*m.f));
        if (m.b) r.members.push_back(nrbf::Member::Boolean(m.name, d.*m.b));
    }
    return nrbf::Write(r);
}

// Accepts a record only if class name, member count, and each member's name and type match. On
// failure it returns nothing and puts the reason in why, if given; libraryName is filled only on
// success.
std::optional<DatosAGuardar> ReadDatos(std::string_view bytes, std::string* why,
                                       std::string* libraryName,
                                       std::vector<std::string>* repairs) {
    std::string error;
    std::optional<nrbf::ClassRecord> r = nrbf::Read(bytes, &error, repairs);
    auto fail = [&](std::string what) -> std::optional<DatosAGuardar> {
        if (why) *why = std::move(what);
        return std::nullopt;
    };
    if (!r) return fail(error);
    if (r->className != kClassName)
        return fail("holds a " + r->className + ", not " + std::string(kClassName));
    if (r->members.size() != kMembers)
        return fail(std::to_string(r->members.size()) + " members, not 12");
    DatosAGuardar d;
    for (std::size_t k = 0; k < kMembers; ++k) {
        const Layout& want = kLayout[k];
        const nrbf::Member& got = r->members[k];
        // Position matters too: with the first two members swapped, this stops at member 1, which
        // is diamantes where coins was wanted.
        if (got.name != want.name || got.type != want.type)
            return fail("member " + std::to_string(k + 1) + " is " + got.name + " of type " +
                        std::to_string(int(got.type)) + ", not " + want.name + " of type " +
                        std::to_string(int(want.type)));
        // The type was checked above, so the value read from got is the one its type says it
        // holds.
        if (want.i) d.*want.i = got.i32;
        if (want.f) d.*want.f = got.f32;
        if (want.b) d.*want.b = got.b;
    }
    if (libraryName) *libraryName = r->libraryName;
    return d;
}

std::string SavePath() {
    return paths::DataDir() + "/12122.yin";
}

bool WriteSaveFile(const std::string& path, const DatosAGuardar& d, std::string* why) {
    std::string error;
    bool ok = false;
    // Checked before anything is written; the refusal then takes the same path as a failed write,
    // with a log entry, why filled and false returned.
    if (Unreadable().count(path))
        error = "the file could not be read when the game started and is left as it is";
    else
        ok = files::WriteFileAtomic(path, WriteDatos(d), &error);
    if (ok) return true;
    log::Error(
        "cannot save the profile to %s (%s); it is kept in memory and the old file "
        "stays as it was",
        path.c_str(), error.c_str());
    if (why) *why = error;
    return false;
}

// out is assigned only when the result is Loaded; in the other cases the caller's profile keeps
// its values.
LoadResult LoadSaveFile(const std::string& path, DatosAGuardar& out) {
    log::Info("%s", path.c_str());
    std::string bytes;
    files::ReadResult r = files::ReadFile(path, bytes, 64 * 1024);
    if (r.status == files::ReadStatus::Missing) {
        // With no file there is nothing left to protect, so an earlier mark is lifted and the next
        // save may create one.
        Unreadable().erase(path);
        log::Warn("Error: no save file yet; the profile keeps its values");
        return LoadResult::Missing;
    }
    if (r.status == files::ReadStatus::Unreadable) {
        // Not damaged: it may read well tomorrow (a disk, a permission), so nothing touches it.
        Unreadable().insert(path);
        log::Error(
            "the save file %s cannot be read (%s); the game plays on from the profile in "
            "memory and does not write over that file while it runs",
            path.c_str(), r.error.c_str());
        return LoadResult::Unreadable;
    }
    // Starts as the reader's own error; if the read was Ok but the content is refused, ReadDatos
    // replaces it.
    std::string why = r.error;
    if (r.status == files::ReadStatus::Ok) {
        std::vector<std::string> repairs;
        if (std::optional<DatosAGuardar> d = ReadDatos(bytes, &why, nullptr, &repairs)) {
            // A good read lifts an earlier mark, and saving works again. A repaired record counts
            // as loaded as well.
            Unreadable().erase(path);
            for (const std::string& repair : repairs)
                log::Warn("the save file %s was repaired (%s); the next save writes it whole",
                          path.c_str(), repair.c_str());
            out = *d;
            return LoadResult::Loaded;
        }
    }
    // Unlike an unreadable file, a damaged one does not block saving, even if moving it aside
    // fails below.
    Unreadable().erase(path);
    std::string error;
    // The bytes are passed along only after an Ok read, when it was ReadDatos that refused them.
    // An empty result means the move failed, with the reason in error.
    std::string aside =
        files::MoveAside(path, &error, r.status == files::ReadStatus::Ok ? &bytes : nullptr);
    if (!aside.empty())
        log::Error(
            "the save file %s is damaged (%s); moved it to %s, the profile keeps its "
            "values and the next save writes a good file",
            path.c_str(), why.c_str(), aside.c_str());
    else
        log::Error(
            "the save file %s is damaged (%s) and cannot be moved aside (%s); the "
            "profile keeps its values",
            path.c_str(), why.c_str(), error.c_str());
    return LoadResult::Damaged;
}

}  // namespace tira::profile
