// The save record and its file: one binary-serialized DatosAGuardar at DataDir()/12122.yin.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// their order and types. `why` says what did not fit; `libraryName` gets the file's.
std::optional<DatosAGuardar> ReadDatos(std::string_view bytes, std::string* why = nullptr,
                                       std::string* libraryName = nullptr);

// DataDir() + "/12122.yin".
std::string SavePath();

enum class LoadResult { Loaded, Missing, Damaged };

// Replaces the file with a finished new one; on failure logs why and leaves the old file.
bool WriteSaveFile(const std::string& path, const DatosAGuardar& d);
// Logs the path; a missing file logs "Error"; a file that cannot be read is moved aside (and
// logged). `out` changes only when the result is Loaded.
LoadResult LoadSaveFile(const std::string& path, DatosAGuardar& out);

}  // namespace tira::profile
