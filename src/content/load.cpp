/*
 * Reads a game's content folder into one Content and checks it, stopping at the first mistake with
 * a message that names the file, the place in it and what was expected. LoadContent reads
 * frames.json, catalogue.json and container.json, runs the Checker over them, then reads and
 * checks the level files one by one. Each record type has one Fields template that is visited
 * twice: by Names to spot unknown keys, then by Fill to read the values. Nodes carry the JSON
 * pointer down through the readers, so a failure at depth knows its place.
 */
#include "content/load.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"

namespace tira::content {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Thrown by the Fail methods and caught in LoadContent, which turns it into the result's message.
// It does not derive from std::exception, so the json::exception handler in ReadFile lets it pass
// with its file and place intact.
struct Failure {
    std::string message;
};

std::string Str(long long v) {
    return std::to_string(v);
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// "found ..." for messages: what the file holds instead.
std::string Found(const json& j) {
    // The null, boolean, text, list and object cases are worded by hand, so a long list shows as
    // its length and an object without its contents. What falls to the default, such as a number,
    // prints as JSON.
    switch (j.type()) {
        case json::value_t::null:
            return "found null";
        case json::value_t::boolean:
            return std::string("found ") + (j.get<bool>() ? "true" : "false");
        case json::value_t::string:
            return "found the text \"" + j.get<std::string>() + "\"";
        case json::value_t::array:
            return "found a list of " + Str(long(j.size()));
        case json::value_t::object:
            return "found an object";
        default:
            return "found " + j.dump();
    }
}

using json_text::PointerSegment;

// Counts the single-character insertions, deletions and replacements that turn `a` into `b`. One
// row of the table is enough: after round i, row[j] is the distance from the first i characters of
// `a` to the first j of `b`. For "velocidad" and "velociad" the result is 1, the one dropped
// letter.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // `diag` keeps the upper-left cell, which the write to row[j - 1] has already replaced;
        // `up` saves row[j] for the next column before it is overwritten.
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// Shared by every file of one load.
struct Context {
    std::string dir;
    const std::vector<std::string>* templates = nullptr;
    FileSource source;
    // Null turns the gathering of pictures off; `seen` holds the paths already gathered, so that
    // each enters the list once.
    std::vector<PictureUse>* pictures = nullptr;
    std::set<std::string, std::less<>> seen;
};

// One file being read: every failure names it.
struct File {
    Context* ctx;
    std::string name;  // relative to the content folder

    std::string Shown() const { return (fs::path(ctx->dir) / name).string(); }
    [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
        throw Failure{Shown() + ": " + (place.empty() ? "" : place + ": ") + what};
    }
};

// A value inside a file, with its JSON pointer.
struct Node {
    // File and value are borrowed. A Node is good only while ReadFile's parsed document and its
    // File are alive, so the readers copy values out and keep no Node past the call.
    const File* file;
    const json* j;
    std::string path;

    // The path grows one segment for each step down: from the root, key "audios" and then index 2
    // give /audios/2.
    Node Child(std::string_view key, const json& v) const {
        return {file, &v, path + "/" + PointerSegment(key)};
    }
    Node Child(std::size_t i, const json& v) const { return {file, &v, path + "/" + Str(long(i))}; }
    [[noreturn]] void Fail(const std::string& what) const { file->Fail(Place(), what); }
    std::string Place() const { return path.empty() ? "/" : path; }
};

// ---- reading plain values ----

void Read(const Node& n, bool& out) {
    if (!n.j->is_boolean()) n.Fail("expected true or false, " + Found(*n.j));
    out = n.j->get<bool>();
}

void Read(const Node& n, int& out) {
    // The two branches guard the cast to int at the end. Whole numbers without a minus sign arrive
    // as unsigned, so 3000000000 is compared with 2147483647 as uint64_t and refused; negative
    // ones take the second branch. A number written with a fraction, even 2.0, matches neither and
    // fails too.
    const json& j = *n.j;
    bool ok = false;
    if (j.is_number_unsigned()) {
        ok = j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    } else if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        ok = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    if (!ok) n.Fail("expected a whole number, " + Found(j));
    out = int(j.get<int64_t>());
}

void Read(const Node& n, float& out) {
    if (!n.j->is_number()) n.Fail("expected a number, " + Found(*n.j));
    // The finite test must follow the narrowing: 1e39 is a good double but lies above the largest
    // float, about 3.4e38.
    float f = float(n.j->get<double>());
    if (!std::isfinite(f)) n.Fail("expected a number that fits a float, " + Found(*n.j));
    out = f;
}

void Read(const Node& n, std::string& out) {
    if (!n.j->is_string()) n.Fail("expected a text in quotes, " + Found(*n.j));
    out = n.j->get<std::string>();
}

// A fixed-length list of numbers.
void ReadNumbers(const Node& n, float* out, std::size_t count, const char* what) {
    // The length is fixed because `out` is a plain array with room for `count` floats. An element
    // that is no number fails under its own index, so the third number of a vector is reported at
    // a place ending in /2.
    if (!n.j->is_array() || n.j->size() != count)
        n.Fail(std::string("expected ") + what + ", " + Found(*n.j));
    for (std::size_t i = 0; i < count; ++i) Read(n.Child(i, (*n.j)[i]), out[i]);
}

void Read(const Node& n, Vector2& out) {
    float v[2];
    ReadNumbers(n, v, 2, "a 2D vector [x, y]");
    out = {v[0], v[1]};
}

void Read(const Node& n, Vector3& out) {
    float v[3];
    ReadNumbers(n, v, 3, "a 3D vector [x, y, z]");
    out = {v[0], v[1], v[2]};
}

void Read(const Node& n, Color& out) {
    float v[4];
    ReadNumbers(n, v, 4, "a colour [r, g, b, a] of numbers from 0 to 1");
    for (std::size_t i = 0; i < 4; ++i)
        if (v[i] < 0 || v[i] > 1)
            n.Child(i, (*n.j)[i]).Fail("expected a colour part from 0 to 1, " + Found((*n.j)[i]));
    out = {v[0], v[1], v[2], v[3]};
}

void Read(const Node& n, ByteColor& out) {
    if (!n.j->is_array() || n.j->size() != 4)
        n.Fail("expected a colour [r, g, b, a] of whole numbers from 0 to 255, " + Found(*n.j));
    uint8_t* parts[4] = {&out.r, &out.g, &out.b, &out.a};
    for (std::size_t i = 0; i < 4; ++i) {
        Node c = n.Child(i, (*n.j)[i]);
        int v = 0;
        Read(c, v);
        // This must come before the narrowing to uint8_t, where 256 would wrap to 0.
        if (v < 0 || v > 255) c.Fail("expected a colour part from 0 to 255, " + Found(*c.j));
        *parts[i] = uint8_t(v);
    }
}

template <class T>
void ForEach(const Node& n, std::vector<T>& out, auto&& readOne) {
    if (!n.j->is_array()) n.Fail("expected a list [...], " + Found(*n.j));
    // Clearing first makes every element start from its defaults; resize alone would keep old
    // entries, and Fill leaves a member untouched when its key is absent.
    out.clear();
    out.resize(n.j->size());
    for (std::size_t i = 0; i < out.size(); ++i) readOne(n.Child(i, (*n.j)[i]), out[i]);
}

// ---- references to pictures and templates ----

void ReadPicture(const Node& n, Sprite& out, bool mayBeEmpty = false) {
    // The tests run from cheap to costly: text, empty, path shape, then the disk. The shape is
    // judged before the disk is asked, so a path that leaves pictures/ is refused without being
    // looked up.
    Read(n, out);
    if (out.empty()) {
        if (mayBeEmpty) return;
        n.Fail("expected a picture path under pictures/, found an empty text");
    }
    fs::path p(out);
    // An absolute right-hand side would replace the folder when paths are joined with the /
    // operator. A backslash is refused on every platform because it separates parts only on some:
    // elsewhere ..\x would be one single part, which the loop below does not recognise as a step
    // upwards.
    bool escapes = p.is_absolute() || out.find('\\') != std::string::npos;
    for (const auto& part : p) escapes = escapes || part == "..";
    if (escapes) n.Fail("expected a picture path inside pictures/, found \"" + out + "\"");
    // With an error code the query does not throw; a file that cannot be examined counts as
    // missing. This looks on disk even when the JSON texts come from a caller's source.
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(n.file->ctx->dir) / "pictures" / p, ec))
        n.Fail("expected an existing picture, but pictures/" + out + " is missing");
    Context& ctx = *n.file->ctx;
    // insert reports false for a repeat, so the entry keeps the first use. frames.json is read
    // first: a picture that it shares with catalogue.json is listed under frames.json.
    if (ctx.pictures && ctx.seen.insert(out).second)
        ctx.pictures->push_back({n.file->name, n.Place(), out});
}

void ReadTemplate(const Node& n, TemplateRef& out, bool mayBeEmpty) {
    Read(n, out);
    if (out.empty()) {
        if (mayBeEmpty) return;
        n.Fail("expected the name of a template, found an empty text");
    }
    const auto* known = n.file->ctx->templates;
    if (known && std::find(known->begin(), known->end(), out) == known->end()) {
        std::string list;
        for (const auto& t : *known) list += (list.empty() ? "" : ", ") + t;
        n.Fail("expected one of the templates " + list + ", found \"" + out + "\"");
    }
}

// ---- records: each lists its fields once, for reading and for spotting unknown ones ----

// Collects the field names of a record.
struct Names {
    std::vector<const char*> names;
    // The member is ignored. That lets Fields run over a record just for its keys without changing
    // it.
    template <class T>
    void operator()(const char* name, T&) {
        names.push_back(name);
    }
    template <class T>
    void Picture(const char* name, T&, bool = false) {
        names.push_back(name);
    }
    template <class T>
    void Template(const char* name, T&, bool = false) {
        names.push_back(name);
    }
};

// The constraint admits a type only if a Fields template accepts it, which keeps this overload
// apart from those for plain values, vectors and the map. The body further down must repeat the
// same constraint, or it would declare another overload.
template <class R>
void Read(const Node& n, R& out) requires requires(Names& v, R& r) {
    Fields(v, r);
};

template <class T>
void Read(const Node& n, std::vector<T>& out) {
    ForEach(n, out, [](const Node& c, T& v) { Read(c, v); });
}

// Reads the fields that the object holds.
struct Fill {
    // Fill and Names must accept the same calls, because each Fields template is compiled with
    // both: a new kind of reference needs a method in each.
    Node n;
    template <class T>
    void operator()(const char* name, T& out) {
        // An absent key is no error: the member keeps the value it has, normally the default of
        // its struct. Rules that need a value are left to the Checker.
        if (auto it = n.j->find(name); it != n.j->end()) Read(n.Child(name, *it), out);
    }
    // Same lookup, but through ReadPicture, so the path is tested and gathered. A plain v("...")
    // call would take any text.
    void Picture(const char* name, Sprite& out, bool mayBeEmpty = false) {
        if (auto it = n.j->find(name); it != n.j->end())
            ReadPicture(n.Child(name, *it), out, mayBeEmpty);
    }
    void Picture(const char* name, std::vector<Sprite>& out) {
        if (auto it = n.j->find(name); it != n.j->end())
            ForEach(n.Child(name, *it), out, [](const Node& c, Sprite& s) { ReadPicture(c, s); });
    }
    void Template(const char* name, TemplateRef& out, bool mayBeEmpty = false) {
        if (auto it = n.j->find(name); it != n.j->end())
            ReadTemplate(n.Child(name, *it), out, mayBeEmpty);
    }
    void Template(const char* name, std::vector<TemplateRef>& out) {
        if (auto it = n.j->find(name); it != n.j->end())
            ForEach(n.Child(name, *it), out,
                    [](const Node& c, TemplateRef& s) { ReadTemplate(c, s, false); });
    }
};

template <class R>
void Read(const Node& n, R& out) requires requires(Names& v, R& r) {
    Fields(v, r);
}
{
    // Keys are checked before values are read, so a misspelt field is reported as such and not
    // silently left at its default.
    if (!n.j->is_object()) n.Fail("expected an object {...}, " + Found(*n.j));
    Names names;
    Fields(names, out);
    for (const auto& item : n.j->items()) {
        // Named copies: clang 14 cannot capture structured bindings in the lambda below.
        const std::string& key = item.key();
        const auto& value = item.value();
        auto& list = names.names;
        if (std::any_of(list.begin(), list.end(), [&](const char* f) { return key == f; }))
            continue;
        const char* best = nullptr;
        // Starting at 4 with a strict comparison limits suggestions to distance 3 or less, and on
        // a tie the field listed first wins. In a pool row with the fields tag, prefap and size,
        // "sise" is at distance 1 from size, so that is offered.
        std::size_t bestDistance = 4;
        std::string all;
        for (const char* f : list) {
            all += (all.empty() ? "" : ", ") + std::string(f);
            std::size_t d = EditDistance(key, f);
            if (d < bestDistance) bestDistance = d, best = f;
        }
        n.Child(key, value)
            .Fail("unknown field \"" + key + "\"" +
                  (best ? std::string("; did you mean \"") + best + "\"?" : "") +
                  " (the fields here are " + all + ")");
    }
    // The same Fields template now runs again, in its own order: when two values are bad, the one
    // listed first there is reported, whatever the order in the file.
    Fill fill{n};
    Fields(fill, out);
}

// The text is the JSON key and must match the files letter for letter, odd spellings included. A
// member added to a record needs its line here; without it the key is refused as unknown and the
// member stays at its default.
template <class V>
void Fields(V& v, PosicionesBloques& r) {
    v("posicionesObjectos", r.posicionesObjectos);
    v("rotacionesObjectosZ", r.rotacionesObjectosZ);
    v("sizeObjectos", r.sizeObjectos);
    v("isKinematic", r.isKinematic);
    v("tipoDeBloque", r.tipoDeBloque);
    v("congelarRotacionZ", r.congelarRotacionZ);
}
template <class V>
void Fields(V& v, PosicionesEnemigos& r) {
    v("posicionesEnemigos", r.posicionesEnemigos);
    v("tipoDeEnemigo", r.tipoDeEnemigo);
    v("isKinematic", r.isKinematic);
}
template <class V>
void Fields(V& v, PosicionesTanques& r) {
    v("posicionesTanques", r.posicionesTanques);
    v("rotacionTanques", r.rotacionTanques);
}
template <class V>
void Fields(V& v, PosicionesObjectos& r) {
    v("posicionesObjectos", r.posicionesObjectos);
    v("rotacionObjectosZ", r.rotacionObjectosZ);
    v("sizeObjectos", r.sizeObjectos);
    v("tipoDeSprite", r.tipoDeSprite);
}
template <class V>
void Fields(V& v, TipoDePersonaje& r) {
    v("tipoDePersonaje", r.tipoDePersonaje);
    v("tipoDeHabilidad", r.tipoDeHabilidad);
}
template <class V>
void Fields(V& v, NivelesSo& r) {
    v("posicioneses", r.posicioneses);
    v("posicionesEnemigos", r.posicionesEnemigos);
    v("posicionesTanques", r.posicionesTanques);
    v("posicionesObjectos", r.posicionesObjectos);
    v("camaraInicial", r.camaraInicial);
    v("limiteIzquierdaCamera", r.limiteIzquierdaCamera);
    v("sizeCamera", r.sizeCamera);
    v("numeroDeSuelo", r.numeroDeSuelo);
    v("posicionHonda", r.posicionHonda);
    v("posicionesPajaros", r.posicionesPajaros);
    v("tipoDePersonajes", r.tipoDePersonajes);
    // The true lets a level name no template by giving an empty text; elsewhere an empty template
    // name is refused.
    v.Template("prefapRelieve", r.prefapRelieve, true);
    v("colorFondo", r.colorFondo);
    v("ultimoNivel", r.ultimoNivel);
}
template <class V>
void Fields(V& v, SpritesObjectos& r) {
    v.Picture("sprite", r.sprite);
    v("boxColider", r.boxColider);
    v("boxColiderSize", r.boxColiderSize);
    v("edgeColider", r.edgeColider);
}
template <class V>
void Fields(V& v, ObecjtPoolingDiccionario& r) {
    v("tag", r.tag);
    v.Template("prefap", r.prefap);
    v("size", r.size);
}
template <class V>
void Fields(V& v, SpritesSo& r) {
    // The pictures are tested as they are read, while audioImpacto, audioexplosion and
    // spriteParticula are plain numbers here; Catalogue compares them with the lists they index.
    v.Picture("spriteBase", r.spriteBase);
    v.Picture("spriteDamage", r.spriteDamage);
    v("audioImpacto", r.audioImpacto);
    v("audioexplosion", r.audioexplosion);
    v("numeroExplosion", r.numeroExplosion);
    v("velociad", r.velociad);
    v("desactivarExplosiones", r.desactivarExplosiones);
    v("polyColider", r.polyColider);
    v("circleColider", r.circleColider);
    v("boxColider", r.boxColider);
    v("boxColiderSize", r.boxColiderSize);
    v("spriteParticula", r.spriteParticula);
}
template <class V>
void Fields(V& v, SpriteEnemigos& r) {
    v.Picture("sprite", r.sprite);
    v("rotacionZ", r.rotacionZ);
    v("circleColider", r.circleColider);
    v("boxColider", r.boxColider);
    v("boxColiderSize", r.boxColiderSize);
}
template <class V>
void Fields(V& v, Personajes& r) {
    v.Picture("sprites", r.sprites);
    v("colorTrailRenderStart", r.colorTrailRenderStart);
    v("colorTrailRenderEnd", r.colorTrailRenderEnd);
    v("particulaColorStart", r.particulaColorStart);
    v("particulaColorEnd", r.particulaColorEnd);
    v.Picture("spriteExplosion", r.spriteExplosion);
    v("sizeParticulaInicial", r.sizeParticulaInicial);
    v("sizeParticulaFinal", r.sizeParticulaFinal);
    v("posiciones", r.posiciones);
    v("rotaciones", r.rotaciones);
}
template <class V>
void Fields(V& v, CostosHabilidades& r) {
    v("costo", r.costo);
}
template <class V>
void Fields(V& v, FondosSo& r) {
    v.Picture("fondos", r.fondos);
    v.Picture("spriteDefault", r.spriteDefault, true);
    v("velociadExplosion", r.velociadExplosion);
}
template <class V>
void Fields(V& v, AudiosSo& r) {
    v("audios", r.audios);
    v("audiosEfectos", r.audiosEfectos);
    v.Picture("spritesBotones", r.spritesBotones);
    v.Picture("fondos", r.fondos);
    v.Picture("suelos", r.suelos);
    v("contenedorTipoBloques", r.contenedorTipoBloques);
    v("contenedorTipoEnemigos", r.contenedorTipoEnemigos);
    v("personajes", r.personajes);
    v("costosHabilidades", r.costosHabilidades);
    v("nivelString", r.nivelString);
    v("scoreString", r.scoreString);
    v("googleGameURL", r.googleGameURL);
    v("googleAppId", r.googleAppId);
    v("appID", r.appID);
    v("rewardID", r.rewardID);
}

// The container file names its levels by file; they are read one by one afterwards.
struct ContainerFile {
    // Borrowed: fields read through it land straight in the Content, whose own `niveles` holds
    // whole levels and so cannot take the names from the file.
    ContenedorTipoBloques* c;
    std::vector<std::string> niveles;
};
template <class V>
void Fields(V& v, ContainerFile& r) {
    v("contenedorTipoObjectos", r.c->contenedorTipoObjectos);
    v.Template("prefapsObjectos", r.c->prefapsObjectos);
    v("ObjectDictonary", r.c->ObjectDictonary);
    v("niveles", r.niveles);
}

// ---- files ----

// Parses one file: malformed text, a number out of range and a key given twice (the parser
// would keep the last one without a word) all fail with the file and the place.
json Parse(const File& file) {
    std::string text;
    if (!file.ctx->source(file.name, text))
        file.Fail("", "expected a readable JSON file; it cannot be opened");
    json j;
    json_text::Error e;
    if (!json_text::Parse(text, j, e))
        file.Fail(e.place, e.kind == json_text::Error::Kind::Malformed ? "malformed JSON: " + e.what
                                                                       : e.what);
    return j;
}

// frames.json: named frame lists.
void Read(const Node& n, std::map<std::string, FondosSo, std::less<>>& out) {
    if (!n.j->is_object()) n.Fail("expected an object of named frame lists, " + Found(*n.j));
    for (const auto& [name, value] : n.j->items()) Read(n.Child(name, value), out[name]);
}

template <class R>
void ReadFile(const File& file, R& out) {
    json j = Parse(file);
    try {
        Read(Node{&file, &j, ""}, out);
    } catch (const json::exception& e) {
        // The readers check types first; this is the net under them.
        file.Fail("", json_text::Words(e));
    }
}

// ---- rules across records ----

struct Checker {
    // Both are borrowed for the length of one load. Each method throws Failure at the first broken
    // rule, and later methods lean on earlier ones: Frames, Catalogue, Container, then Level for
    // each file read.
    Context& ctx;
    Content& c;

    [[noreturn]] void Fail(const std::string& file, const std::string& place,
                           const std::string& what) const {
        File{&ctx, file}.Fail(place, what);
    }
    // `value` must index a list of `size` entries.
    void Index(const std::string& file, const std::string& place, int value, std::size_t size,
               const std::string& what, const std::string& list) const {
        if (value >= 0 && std::size_t(value) < size) return;
        if (size == 0) Fail(file, place, "expected " + what + ", but " + list + " is empty");
        Fail(file, place,
             "expected " + what + " from 0 to " + Str(long(size) - 1) + " (" + list + " has " +
                 Str(long(size)) + " entries), found " + Str(value));
    }
    void AtLeast(const std::string& file, const std::string& place, std::size_t have,
                 std::size_t need, const std::string& what) const {
        if (have < need)
            Fail(
                file, place,
                "expected at least " + Str(long(need)) + " " + what + ", found " + Str(long(have)));
    }
    void Exactly(const std::string& file, const std::string& place, std::size_t have,
                 std::size_t need, const std::string& what) const {
        if (have != need)
            Fail(file, place,
                 "expected " + Str(long(need)) + " " + what + ", found " + Str(long(have)));
    }

    // A look with a box collider needs a box.
    template <class Look>
    void BoxSize(const std::string& file, const std::string& at, const Look& look) const {
        const Vector2 s = look.boxColiderSize;
        // The size is ignored when the look has no box collider. One side at 0 is enough to fail:
        // [1, 0] is refused. Block, enemy and decor looks share this test.
        if (look.boxColider && !(s.x > 0 && s.y > 0))
            Fail(file, at + "/boxColiderSize",
                 "expected a box size above 0, found [" + Num(s.x) + ", " + Num(s.y) + "]");
    }

    void Catalogue() const {
        const std::string f = "catalogue.json";
        const AudiosSo& a = c.catalogo;
        AtLeast(f, "/audios", a.audios.size(), 6, "interface clips (3 coin, 4 win, 5 loss)");
        AtLeast(f, "/audiosEfectos", a.audiosEfectos.size(), 27,
                "effect clips (up to 26, the seating sound of ability 5)");
        for (std::size_t i = 0; i < a.audios.size(); ++i)
            if (a.audios[i].empty())
                Fail(f, "/audios/" + Str(long(i)), "expected a clip name, found an empty text");
        for (std::size_t i = 0; i < a.audiosEfectos.size(); ++i)
            if (a.audiosEfectos[i].empty())
                Fail(f, "/audiosEfectos/" + Str(long(i)),
                     "expected a clip name, found an empty text");
        Exactly(f, "/spritesBotones", a.spritesBotones.size(), 5,
                "level-button faces (no score, one, two, three stars, locked)");
        AtLeast(f, "/fondos", a.fondos.size(), 7, "backgrounds, one for each of the seven maps");
        AtLeast(f, "/suelos", a.suelos.size(), 1, "ground picture");
        AtLeast(f, "/personajes", a.personajes.size(), 10, "looks (bursts use looks 0 to 9)");
        for (std::size_t i = 0; i < a.personajes.size(); ++i) {
            std::size_t n = a.personajes[i].sprites.size();
            // A look without bird pictures is allowed here, since bursts use looks as well, and
            // Level refuses it for a bird slot. Any other count, such as 3, fails at once.
            if (n != 0 && n != 5)
                Fail(f, "/personajes/" + Str(long(i)) + "/sprites",
                     "expected five bird pictures (rest, blink, two flight poses, hit) or none, "
                     "found " +
                         Str(long(n)));
        }
        // Index 4 exists because at least 10 looks were demanded above; this test has to stay
        // after that one.
        AtLeast(f, "/personajes/4/posiciones", a.personajes[4].posiciones.size(), 8,
                "offsets of the ability-4 pieces");
        AtLeast(f, "/personajes/4/rotaciones", a.personajes[4].rotaciones.size(), 8,
                "rotations of the ability-4 pieces");
        Exactly(f, "/costosHabilidades", a.costosHabilidades.size(), 5,
                "price rows, one per bar ability");
        for (std::size_t i = 0; i < a.costosHabilidades.size(); ++i)
            if (a.costosHabilidades[i].costo < 0)
                Fail(f, "/costosHabilidades/" + Str(long(i)) + "/costo",
                     "expected a price of at least 0, found " + Str(a.costosHabilidades[i].costo));
        for (std::size_t i = 0; i < a.contenedorTipoBloques.size(); ++i)
            BoxSize(f, "/contenedorTipoBloques/" + Str(long(i)), a.contenedorTipoBloques[i]);
        for (std::size_t i = 0; i < a.contenedorTipoEnemigos.size(); ++i)
            BoxSize(f, "/contenedorTipoEnemigos/" + Str(long(i)), a.contenedorTipoEnemigos[i]);
        for (std::size_t i = 0; i < a.personajes.size(); ++i) {
            const Personajes& p = a.personajes[i];
            if (p.sizeParticulaInicial < 0 || p.sizeParticulaFinal < 0)
                Fail(f, "/personajes/" + Str(long(i)) + "/sizeParticulaInicial",
                     "expected particle sizes of at least 0, found " + Num(p.sizeParticulaInicial) +
                         " and " + Num(p.sizeParticulaFinal));
        }
        // Frames has run by now, so this list exists and holds a picture. If it had not, Fondos
        // would hand back an empty list and the blame would fall on the block type in
        // catalogue.json.
        const FondosSo& debris = c.Fondos(kFondosParticulasBloques);
        for (std::size_t i = 0; i < a.contenedorTipoBloques.size(); ++i) {
            const SpritesSo& b = a.contenedorTipoBloques[i];
            const std::string at = "/contenedorTipoBloques/" + Str(long(i));
            Index(f, at + "/audioImpacto", b.audioImpacto, a.audiosEfectos.size(), "an effect clip",
                  "audiosEfectos");
            Index(f, at + "/audioexplosion", b.audioexplosion, a.audiosEfectos.size(),
                  "an effect clip", "audiosEfectos");
            Index(f, at + "/spriteParticula", b.spriteParticula, debris.fondos.size(),
                  "a debris picture", std::string("frames.json's ") + kFondosParticulasBloques);
        }
    }

    void Frames() const {
        const std::string f = "frames.json";
        // Presence comes first because the tests below look these names up: Fondos would answer a
        // missing one with an empty list, and the find for spriteDefault dereferences its result
        // directly.
        for (const char* name : {kFondosEnemigo, kFondosTanque, kFondosHabilidad2,
                                 kFondosHabilidad5, kFondosParticulasBloques, kFondosIconosSonido})
            if (c.fondos.find(name) == c.fondos.end())
                Fail(f, "/", std::string("expected an entry \"") + name + "\", found none");
        // Covers each entry in the file, also those that are not in the list above. A time of 0
        // passes here, and stays allowed for kFondosParticulasBloques and kFondosIconosSonido,
        // which the stricter loop below leaves out.
        for (const auto& [name, fo] : c.fondos) {
            if (fo.velociadExplosion < 0)
                Fail(f, "/" + PointerSegment(name) + "/velociadExplosion",
                     "expected a frame time of at least 0 seconds, found " +
                         std::to_string(fo.velociadExplosion));
            if (fo.fondos.empty())
                Fail(f, "/" + PointerSegment(name) + "/fondos",
                     "expected at least one picture, found an empty list");
        }
        // The animations wait a frame time before each picture: 0 would show them all at once.
        for (const char* name :
             {kFondosEnemigo, kFondosTanque, kFondosHabilidad2, kFondosHabilidad5})
            if (!(c.Fondos(name).velociadExplosion > 0))
                Fail(f, std::string("/") + name + "/velociadExplosion",
                     "expected a frame time above 0 seconds, found " +
                         Num(c.Fondos(name).velociadExplosion));
        // The reader lets spriteDefault be empty, so the two entries that need a resting picture
        // are tested by name.
        for (const char* name : {kFondosTanque, kFondosHabilidad2})
            if (c.fondos.find(name)->second.spriteDefault.empty())
                Fail(f, std::string("/") + name + "/spriteDefault",
                     "expected the resting picture, found none");
        AtLeast(f, std::string("/") + kFondosIconosSonido + "/fondos",
                c.Fondos(kFondosIconosSonido).fondos.size(), 4,
                "icons (music on, music off, effects on, effects off)");
    }

    void Container() const {
        const std::string f = "container.json";
        const ContenedorTipoBloques& k = c.contenedor;
        Exactly(f, "/prefapsObjectos", k.prefapsObjectos.size(), 4,
                "templates (block, enemy, tank, decor)");
        for (std::size_t i = 0; i < k.contenedorTipoObjectos.size(); ++i)
            BoxSize(f, "/contenedorTipoObjectos/" + Str(long(i)), k.contenedorTipoObjectos[i]);
        const auto& rows = k.ObjectDictonary;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string at = "/ObjectDictonary/" + Str(long(i));
            // Compares with earlier rows only, so the later of two equal tags is blamed: tags 0,
            // 1, 0 fail at row 2 and name row 0.
            for (std::size_t e = 0; e < i; ++e)
                if (rows[e].tag == rows[i].tag)
                    Fail(f, at + "/tag",
                         "expected a key not used before, but " + Str(rows[i].tag) +
                             " is also the key of /ObjectDictonary/" + Str(long(e)));
            if (rows[i].size < 1 || rows[i].size > 10000)
                Fail(f, at + "/size",
                     "expected a pool size from 1 to 10000, found " + Str(rows[i].size));
        }
        // Indexed by tag, so the order of these texts must follow the tags 0 to 4. Pools with
        // other tags are allowed.
        const char* kinds[] = {"particle bursts", "ability-2 pieces", "ability-3 pieces",
                               "ability-4 pieces", "aiming dots"};
        for (int key = 0; key < 5; ++key)
            if (std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.tag == key; }))
                Fail(f, "/ObjectDictonary",
                     "expected a pool with tag " + Str(key) + " (" + kinds[key] + "), found none");
    }

    // `f` is the level's file, used in messages, and `number` its index in niveles, where the
    // level must already have been read. The catalogue and the container must have passed their
    // own checks, as the limits used here come from them.
    void Level(const std::string& f, std::size_t number) const {
        const NivelesSo& L = c.contenedor.niveles[number];
        const AudiosSo& a = c.catalogo;
        for (std::size_t i = 0; i < L.posicioneses.size(); ++i)
            Index(f, "/posicioneses/" + Str(long(i)) + "/tipoDeBloque",
                  L.posicioneses[i].tipoDeBloque, a.contenedorTipoBloques.size(), "a block type",
                  "catalogue.json's contenedorTipoBloques");
        for (std::size_t i = 0; i < L.posicionesEnemigos.size(); ++i)
            Index(f, "/posicionesEnemigos/" + Str(long(i)) + "/tipoDeEnemigo",
                  L.posicionesEnemigos[i].tipoDeEnemigo, a.contenedorTipoEnemigos.size(),
                  "an enemy type", "catalogue.json's contenedorTipoEnemigos");
        for (std::size_t i = 0; i < L.posicionesObjectos.size(); ++i)
            Index(f, "/posicionesObjectos/" + Str(long(i)) + "/tipoDeSprite",
                  L.posicionesObjectos[i].tipoDeSprite, c.contenedor.contenedorTipoObjectos.size(),
                  "a decor look", "container.json's contenedorTipoObjectos");
        AtLeast(f, "/posicionesPajaros", L.posicionesPajaros.size(), 4, "bird waiting positions");
        AtLeast(f, "/tipoDePersonajes", L.tipoDePersonajes.size(), 4, "bird slots");
        for (std::size_t i = 0; i < L.tipoDePersonajes.size(); ++i) {
            const std::string at = "/tipoDePersonajes/" + Str(long(i));
            const TipoDePersonaje& s = L.tipoDePersonajes[i];
            Index(f, at + "/tipoDePersonaje", s.tipoDePersonaje, a.personajes.size(), "a look",
                  "catalogue.json's personajes");
            // The subscript relies on Index having returned. "Has none" is accurate because
            // Catalogue let only 0 or 5 pictures through.
            if (a.personajes[std::size_t(s.tipoDePersonaje)].sprites.size() != 5)
                Fail(f, at + "/tipoDePersonaje",
                     "expected a look with five bird pictures, but personajes/" +
                         Str(s.tipoDePersonaje) + " has none");
            if (s.tipoDeHabilidad < 0 || s.tipoDeHabilidad > 5)
                Fail(f, at + "/tipoDeHabilidad",
                     "expected an ability from 0 (none) to 5, found " + Str(s.tipoDeHabilidad));
        }
        // A level ends when its last enemy goes: without one it never ends.
        if (L.posicionesEnemigos.empty())
            Fail(f, "/posicionesEnemigos",
                 "expected at least one enemy (a level is won when the last one is gone), found "
                 "none");
        // The limit holds for the four lists together: many decor pieces leave less room for
        // blocks. Birds are not counted.
        const std::size_t pieces = L.posicioneses.size() + L.posicionesEnemigos.size() +
                                   L.posicionesTanques.size() + L.posicionesObjectos.size();
        if (pieces > NivelesSo::kMaxPiezas)
            Fail(f, "/",
                 "expected at most " + Str(long(NivelesSo::kMaxPiezas)) +
                     " blocks, enemies, tanks and decor together, found " + Str(long(pieces)));
        // Both limits are allowed values. Written as a negated range, the test would also refuse a
        // NaN, for which each comparison is false.
        if (!(L.sizeCamera >= NivelesSo::kSizeCameraMin &&
              L.sizeCamera <= NivelesSo::kSizeCameraMax))
            Fail(f, "/sizeCamera",
                 "expected a view size from " + Num(NivelesSo::kSizeCameraMin) + " to " +
                     Num(NivelesSo::kSizeCameraMax) + " (what pinch and wheel allow), found " +
                     Num(L.sizeCamera));
        // Strict on all four sides: a point exactly on the border is refused. z is not looked at.
        auto inside = [&](const std::string& at, Vector3 p) {
            if (p.x > Mundo::kIzquierda && p.x < Mundo::kDerecha && p.y > Mundo::kAbajo &&
                p.y < Mundo::kArriba)
                return;
            Fail(f, at,
                 "expected a position inside the world (x from " + Num(Mundo::kIzquierda) + " to " +
                     Num(Mundo::kDerecha) + ", y from " + Num(Mundo::kAbajo) + " to " +
                     Num(Mundo::kArriba) + "), found [" + Num(p.x) + ", " + Num(p.y) + "]");
        };
        // x and y decide; z is printed but not tested, so a flat piece with z 0 passes.
        auto positive = [&](const std::string& at, Vector3 size) {
            if (size.x > 0 && size.y > 0) return;
            Fail(f, at,
                 "expected a size above 0, found [" + Num(size.x) + ", " + Num(size.y) + ", " +
                     Num(size.z) + "]");
        };
        for (std::size_t i = 0; i < L.posicioneses.size(); ++i) {
            const std::string at = "/posicioneses/" + Str(long(i));
            inside(at + "/posicionesObjectos", L.posicioneses[i].posicionesObjectos);
            positive(at + "/sizeObjectos", L.posicioneses[i].sizeObjectos);
        }
        for (std::size_t i = 0; i < L.posicionesEnemigos.size(); ++i)
            inside("/posicionesEnemigos/" + Str(long(i)) + "/posicionesEnemigos",
                   L.posicionesEnemigos[i].posicionesEnemigos);
        for (std::size_t i = 0; i < L.posicionesTanques.size(); ++i)
            inside("/posicionesTanques/" + Str(long(i)) + "/posicionesTanques",
                   L.posicionesTanques[i].posicionesTanques);
        for (std::size_t i = 0; i < L.posicionesObjectos.size(); ++i) {
            const std::string at = "/posicionesObjectos/" + Str(long(i));
            inside(at + "/posicionesObjectos", L.posicionesObjectos[i].posicionesObjectos);
            positive(at + "/sizeObjectos", L.posicionesObjectos[i].sizeObjectos);
        }
        inside("/posicionHonda", L.posicionHonda);
        for (std::size_t i = 0; i < L.posicionesPajaros.size(); ++i)
            inside("/posicionesPajaros/" + Str(long(i)), L.posicionesPajaros[i]);
        // One number picks both a background and a ground, so the shorter list sets the limit. It
        // counts from 1: with 7 fondos and 5 suelos, 1 to 5 pass and 0 and 6 fail.
        std::size_t pictures = std::min(a.fondos.size(), a.suelos.size());
        if (L.numeroDeSuelo < 1 || std::size_t(L.numeroDeSuelo) > pictures)
            Fail(f, "/numeroDeSuelo",
                 "expected a background and ground number from 1 to " + Str(long(pictures)) +
                     " (catalogue.json has " + Str(long(a.fondos.size())) + " fondos and " +
                     Str(long(a.suelos.size())) + " suelos), found " + Str(L.numeroDeSuelo));
    }
};

}  // namespace

std::string Content::PicturePath(const Sprite& sprite) const {
    return (fs::path(dir) / "pictures" / sprite).string();
}

const FondosSo& Content::Fondos(std::string_view name) const {
    // A missing name yields this one shared empty list, so callers need no null test but must be
    // ready for no pictures. Otherwise the reference points into the map and lasts as long as the
    // entry.
    static const FondosSo kNone;
    auto it = fondos.find(name);
    return it == fondos.end() ? kNone : it->second;
}

LoadResult LoadContent(const std::string& dir, const std::vector<std::string>* templates,
                       const FileSource& source) {
    Context ctx{dir, templates, source, nullptr, {}};
    // Without a caller's source the files come from `dir`. The lambda holds `dir` by reference,
    // which is enough as ctx ends with this call.
    if (!ctx.source)
        ctx.source = [&dir](const std::string& name, std::string& text) {
            std::ifstream in(fs::path(dir) / name, std::ios::binary);
            if (!in) return false;
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
            return bool(in) || in.eof();
        };
    auto content = std::make_unique<Content>();
    content->dir = dir;
    ctx.pictures = &content->pictures;
    // Only Failure is turned into a result; other exceptions, such as a failed allocation, reach
    // the caller.
    try {
        { ReadFile(File{&ctx, "frames.json"}, content->fondos); }
        ReadFile(File{&ctx, "catalogue.json"}, content->catalogo);
        ContainerFile container{&content->contenedor, {}};
        ReadFile(File{&ctx, "container.json"}, container);

        Checker check{ctx, *content};
        check.Frames();
        check.Catalogue();
        check.Container();

        const std::string cf = "container.json";
        auto& levels = content->contenedor.niveles;
        check.AtLeast(cf, "/niveles", container.niveles.size(), 1, "level file");
        // Sized before reading because Level finds the level by its index in the Content, and so
        // that ReadFile fills it in place.
        levels.resize(container.niveles.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string& name = container.niveles[i];
            // Much the same rule as for pictures, but existence is not asked here: the source may
            // not be a folder on disk, and Parse reports a file it cannot get.
            fs::path p(name);
            bool escapes = p.is_absolute() || name.empty();
            for (const auto& part : p) escapes = escapes || part == "..";
            if (escapes)
                check.Fail(
                    cf, "/niveles/" + Str(long(i)),
                    "expected a level file path inside the content folder, found \"" + name + "\"");
            ReadFile(File{&ctx, name}, levels[i]);
            // Checked straight after reading, so a mistake in the first level is reported before
            // the second file is opened.
            check.Level(name, i);
        }
        // The win of a level that is not the last offers the next one.
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (!levels[i].ultimoNivel && i + 1 == levels.size())
                check.Fail(container.niveles[i], "/ultimoNivel",
                           "expected true: no level follows level " + Str(long(i) + 1) +
                               " in container.json's niveles");
        // A map that the stars open past the last layout shows its levels locked (the menu
        // plays no level without a layout), so the content may end at any map's end.
    } catch (const Failure& f) {
        // The half-filled Content is freed on the way out; a failed load gives null and the
        // message, never a part of the data.
        return {nullptr, f.message};
    }
    return {std::move(content), {}};
}

}  // namespace tira::content
