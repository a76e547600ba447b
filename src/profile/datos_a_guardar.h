// The save record and its file: one binary-serialized DatosAGuardar at DataDir()/12122.yin.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tira::profile {

// Members in declared order: the order of the file.
struct DatosAGuardar {
    int32_t coins = 0;
    int32_t diamantes = 0;
    int32_t cantidad1 = 0;
    int32_t cantidad2 = 0;
    int32_t cantidad3 = 0;
    int32_t cantidad4 = 0;
    int32_t cantidad5 = 0;
    int32_t niveles = 0;
    int32_t nivel1 = 0;
    float exp = 0;
    float requisitoUp = 100;
    bool desbloqueoNiveles = true;

    // Floats compared by bits, so NaN and -0 round trips can be checked.
    bool operator==(const DatosAGuardar& o) const;
};

// The library name our files carry; readers take any.
inline constexpr std::string_view kLibraryName = "Tirachinas";

std::string WriteDatos(const DatosAGuardar& d, std::string_view libraryName = kLibraryName);
// Checks the message against the record's layout: the class name, the twelve member names,
// their order and types. `why` says what did not fit; `libraryName` gets the file's;
// `repairs` the slips of another writer that were read all the same (nrbf::Read).
std::optional<DatosAGuardar> ReadDatos(std::string_view bytes, std::string* why = nullptr,
                                       std::string* libraryName = nullptr,
                                       std::vector<std::string>* repairs = nullptr);

// DataDir() + "/12122.yin".
std::string SavePath();

enum class LoadResult {
    Loaded,      // (a repaired file too: the next save writes it whole)
    Missing,     // the first start
    Damaged,     // its bytes make no sense: moved aside, the next save writes a good file
    Unreadable,  // it cannot be read (I/O error, permissions, not a regular file): left where
                 // it is, and no save of this run writes over it
};

// Replaces the file with a finished new one; on failure logs why (also in `why`) and leaves
// the old file. A file that could not be read by this run is not written over.
bool WriteSaveFile(const std::string& path, const DatosAGuardar& d, std::string* why = nullptr);
// Logs the path; a missing file logs "Error"; a damaged one is moved aside; every outcome but
// a plain load is logged. `out` changes only when the result is Loaded.
LoadResult LoadSaveFile(const std::string& path, DatosAGuardar& out);

}  // namespace tira::profile
