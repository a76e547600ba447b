// Loading the game's content from a folder, with every rule checked at once.
//
// A content folder holds:
//   catalogue.json   the catalogue AudiosSo: clips, pictures, block/enemy/character looks, prices
//   container.json   ContenedorTipoBloques: decor looks, the four templates, the pool table and
//                    "niveles", the level files in level order ("levels/001.json", ...)
//   levels/*.json    one NivelesSo each
//   frames.json      the frame animations and picture lists (FondosSo) by name; see kFondos*
//   pictures/        every picture the records name, by path relative to this folder
//
// Every field may be left out and keeps the record's constructed value; a field that the
// record does not have is an error, so a misspelt name is never silently ignored.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/records.h"

namespace tira::content {

// The FondosSo records that templates refer to, by their names in frames.json.
inline constexpr const char* kFondosEnemigo = "explosionEnemigo";  // enemy death
inline constexpr const char* kFondosTanque = "explosionTanque";    // tank, with its whole look
inline constexpr const char* kFondosHabilidad2 = "explosionHabilidad2";       // ability-2 piece
inline constexpr const char* kFondosHabilidad5 = "explosionHabilidad5";       // ability-5 blast
inline constexpr const char* kFondosParticulasBloques = "particulasBloques";  // debris by material
inline constexpr const char* kFondosIconosSonido = "iconosSonido";  // music on/off, effects on/off

// Where a picture is first named: for messages about the picture itself.
struct PictureUse {
    std::string file;   // relative to the content folder
    std::string place;  // JSON pointer in it
    Sprite picture;
};

struct Content {
    std::string dir;                   // the folder it came from
    std::vector<PictureUse> pictures;  // every picture the records name, once
    AudiosSo catalogo;
    ContenedorTipoBloques contenedor;
    std::map<std::string, FondosSo, std::less<>> fondos;

    // The file of a picture named by the records.
    std::string PicturePath(const Sprite& sprite) const;
    // One of the frame records; the load guarantees the kFondos* names.
    const FondosSo& Fondos(std::string_view name) const;
};

struct LoadResult {
    std::unique_ptr<Content> content;  // null when the content is broken
    std::string error;                 // then: "<file>: <place>: <what was expected>"
    explicit operator bool() const { return content != nullptr; }
};

// The check of what the loader only names: every picture can be drawn and every clip of the
// catalogue has a sound recipe that reads. Empty when sound, else the message
// "<file>: <place>: <what>". It reads every picture and recipe, so `check-content` and the
// tests run it, not every start of the game.
std::string CheckMedia(const Content& content);

// Gives the text of a JSON file of the content by its name relative to the folder; false
// when it cannot be read. The default reads the file from the folder.
using FileSource = std::function<bool(const std::string& name, std::string& text)>;

// Reads and checks the content folder `dir`. When `templates` is given, every template name
// the content uses must be one of them. Pictures are always looked for in `dir`.
LoadResult LoadContent(const std::string& dir, const std::vector<std::string>* templates = nullptr,
                       const FileSource& source = {});

}  // namespace tira::content
