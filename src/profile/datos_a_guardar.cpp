#include "profile/datos_a_guardar.h"

#include <cstring>
#include <set>

#include "platform/core/log.h"
#include "platform/storage/datadir.h"
#include "platform/storage/files.h"
#include "platform/storage/nrbf.h"

namespace tira::profile {
namespace {

constexpr std::string_view kClassName = "DatosAGuardar";

using T = Campo::Tipo;
const Campo kCampos[] = {
    {"coins", T::Entero, [](DatosAGuardar& d) { return &d.coins; }, {}, {}, false, true},
    {"diamantes", T::Entero, [](DatosAGuardar& d) { return &d.diamantes; }, {}, {}, true},
    {"cantidad1", T::Entero, [](DatosAGuardar& d) { return &d.cantidad[0]; }, {}, {}, false, true},
    {"cantidad2", T::Entero, [](DatosAGuardar& d) { return &d.cantidad[1]; }, {}, {}, false, true},
    {"cantidad3", T::Entero, [](DatosAGuardar& d) { return &d.cantidad[2]; }, {}, {}, false, true},
    {"cantidad4", T::Entero, [](DatosAGuardar& d) { return &d.cantidad[3]; }, {}, {}, false, true},
    {"cantidad5", T::Entero, [](DatosAGuardar& d) { return &d.cantidad[4]; }, {}, {}, false, true},
    {"niveles", T::Entero, [](DatosAGuardar& d) { return &d.niveles; }},
    {"nivel1", T::Entero, [](DatosAGuardar& d) { return &d.nivel1; }},
    {"exp", T::Real, {}, [](DatosAGuardar& d) { return &d.exp; }},
    {"requisitoUp", T::Real, {}, [](DatosAGuardar& d) { return &d.requisitoUp; }},
    {"desbloqueoNiveles",
     T::Logico,
     {},
     {},
     [](DatosAGuardar& d) { return &d.desbloqueoNiveles; },
     true},
};
constexpr std::size_t kMembers = std::size(kCampos);

nrbf::Primitive TipoEnArchivo(Campo::Tipo t) {
    switch (t) {
        case T::Entero:
            return nrbf::Primitive::Int32;
        case T::Real:
            return nrbf::Primitive::Single;
        case T::Logico:
            return nrbf::Primitive::Boolean;
    }
    return nrbf::Primitive::Int32;
}

// Save files this run could not read: left as they are until a load reads them.
std::set<std::string>& Unreadable() {
    static std::set<std::string> paths;
    return paths;
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

std::span<const Campo> Campos() {
    return kCampos;
}

DatosAGuardar ConFijos(DatosAGuardar d) {
    DatosAGuardar nuevo;
    for (const Campo& c : kCampos) {
        if (!c.fijo) continue;
        if (c.entero) *c.entero(d) = *c.entero(nuevo);
        if (c.real) *c.real(d) = *c.real(nuevo);
        if (c.logico) *c.logico(d) = *c.logico(nuevo);
    }
    return d;
}

bool DatosAGuardar::operator==(const DatosAGuardar& o) const {
    // The accessors want a mutable record; neither is changed.
    auto& a = const_cast<DatosAGuardar&>(*this);
    auto& b = const_cast<DatosAGuardar&>(o);
    for (const Campo& c : kCampos) {
        if (c.entero && *c.entero(a) != *c.entero(b)) return false;
        if (c.real && !SameBits(*c.real(a), *c.real(b))) return false;
        if (c.logico && *c.logico(a) != *c.logico(b)) return false;
    }
    return true;
}

std::string WriteDatos(const DatosAGuardar& d, std::string_view libraryName) {
    nrbf::ClassRecord r;
    r.libraryName = std::string(libraryName);
    r.className = std::string(kClassName);
    auto& m = const_cast<DatosAGuardar&>(d);
    for (const Campo& c : kCampos) {
        if (c.entero) r.members.push_back(nrbf::Member::Int32(c.nombre, *c.entero(m)));
        if (c.real) r.members.push_back(nrbf::Member::Single(c.nombre, *c.real(m)));
        if (c.logico) r.members.push_back(nrbf::Member::Boolean(c.nombre, *c.logico(m)));
    }
    return nrbf::Write(r);
}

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
        return fail(std::to_string(r->members.size()) + " members, not " +
                    std::to_string(kMembers));
    DatosAGuardar d;
    for (std::size_t k = 0; k < kMembers; ++k) {
        const Campo& want = kCampos[k];
        const nrbf::Member& got = r->members[k];
        const nrbf::Primitive type = TipoEnArchivo(want.tipo);
        if (got.name != want.nombre || got.type != type)
            return fail("member " + std::to_string(k + 1) + " is " + got.name + " of type " +
                        std::to_string(int(got.type)) + ", not " + want.nombre + " of type " +
                        std::to_string(int(type)));
        if (want.entero) *want.entero(d) = got.i32;
        if (want.real) *want.real(d) = got.f32;
        if (want.logico) *want.logico(d) = got.b;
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

LoadResult LoadSaveFile(const std::string& path, DatosAGuardar& out) {
    log::Info("%s", path.c_str());
    std::string bytes;
    files::ReadResult r = files::ReadFile(path, bytes, 64 * 1024);
    if (r.status == files::ReadStatus::Missing) {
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
    std::string why = r.error;
    if (r.status == files::ReadStatus::Ok) {
        std::vector<std::string> repairs;
        if (std::optional<DatosAGuardar> d = ReadDatos(bytes, &why, nullptr, &repairs)) {
            Unreadable().erase(path);
            for (const std::string& repair : repairs)
                log::Warn("the save file %s was repaired (%s); the next save writes it whole",
                          path.c_str(), repair.c_str());
            out = *d;
            return LoadResult::Loaded;
        }
    }
    Unreadable().erase(path);
    std::string error;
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
