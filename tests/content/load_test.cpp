/*
 * Runs the content loader and the check-content command over the shipped assets and over copies
 * damaged on purpose. The shipped folder must load and offer a wide mix of pieces; a damaged copy
 * must be refused with a message that names the file, the place inside it and what was expected.
 * Damage is done on the parsed JSON or, where JSON values cannot express it, on the raw text, and
 * goes to temporary folders only. Many expected messages quote counts and positions from the
 * shipped files, so editing those assets can mean editing the messages here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "cli.h"
#include "content/load.h"
#include "temp_dir.h"

using namespace tira;
using namespace tira::content;
namespace testutil = tira::testutil;
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

const std::string kShipped = std::string(TIRA_SOURCE_DIR) + "/assets";

// A copy of the shipped content in a folder of its own, ready to be broken.
class ContentCopy {
public:
    ContentCopy() {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for copies within one process: with id 812 the first two folders are
        // tira_content_812_0 and tira_content_812_1.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("tira_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A folder with this name may remain from an earlier process that had the same id and did
        // not finish; copy_file would throw on the files in it.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "levels");
        for (const char* f : {"catalogue.json", "container.json", "frames.json"})
            fs::copy_file(fs::path(kShipped) / f, dir_ / f);
        for (const auto& e : fs::directory_iterator(fs::path(kShipped) / "levels"))
            fs::copy_file(e.path(), dir_ / "levels" / e.path().filename());
        // Pictures are linked, not copied. The target has to be absolute because a relative link
        // is resolved from the folder that holds the link. Writing below pictures/ through this
        // link would change the shipped files, so a test that damages pictures needs a full copy
        // instead.
        fs::create_directory_symlink(fs::absolute(fs::path(kShipped) / "pictures"),
                                     dir_ / "pictures");
    }
    // remove_all deletes the link itself and does not follow it, so the shipped pictures stay.
    ~ContentCopy() { fs::remove_all(dir_); }
    // A copied object would name the same folder, and whichever was destroyed first would delete
    // it under the other.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::string Dir() const { return dir_.string(); }
    // Parses the file, lets change alter the tree and writes it back. The result is laid out anew
    // with its keys sorted, and it can hold neither a repeated key nor a number beyond a double;
    // tests that need those go through Read and Write.
    void Edit(const std::string& file, const std::function<void(json&)>& change) const {
        json j;
        {
            // The braces close the input before Write opens the same file and empties it.
            std::ifstream in(dir_ / file);
            in >> j;
        }
        change(j);
        Write(file, j.dump(2));
    }
    // Replaces the whole file. The stream is a temporary, so the text is flushed and the file
    // closed by the end of the statement, before a loader can open it.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir_ / file) << text;
    }
    std::string Read(const std::string& file) const {
        std::stringstream s;
        s << std::ifstream(dir_ / file).rdbuf();
        return s.str();
    }

private:
    fs::path dir_;
};

}  // namespace

TEST(ContentLoad, ShippedContentPassesAndExercisesEveryKindOfObject) {
    LoadResult r = LoadContent(kShipped);
    ASSERT_TRUE(r) << r.error;
    const Content& c = *r.content;
    const auto& levels = c.contenedor.niveles;
    ASSERT_GE(levels.size(), 5u);
    // The 7 maps of 42 levels make 294 levels, which agrees with levels/294.json being the last
    // level in the broken cases below.
    EXPECT_EQ(c.contenedor.mapas.cantidad, 7);
    EXPECT_EQ(c.contenedor.mapas.nivelesPorMapa, 42);
    EXPECT_EQ(c.contenedor.mapas.estrellasPorMapa, 70);
    EXPECT_TRUE(levels.back().ultimoNivel);

    std::set<std::string> materials;
    std::set<int> enemyTypes, blockTypes;
    bool chainedTanks = false, decor = false, terrain = false, kinematic = false;
    for (const NivelesSo& L : levels) {
        for (const auto& b : L.posicioneses) {
            blockTypes.insert(b.tipoDeBloque);
            // tipoDeBloque can index the catalogue directly because a loaded folder has passed the
            // range check that the broken case with block type 99 exercises.
            const std::string& base =
                c.catalogo.contenedorTipoBloques[std::size_t(b.tipoDeBloque)].spriteBase;
            // The search starts at 7, the length of "blocks/", and so finds the slash after the
            // material: a path such as blocks/hielo/x is cut to blocks/hielo.
            materials.insert(base.substr(0, base.find('/', 7)));
            kinematic = kinematic || b.isKinematic;
        }
        for (const auto& e : L.posicionesEnemigos) enemyTypes.insert(e.tipoDeEnemigo);
        // k starts after i, so each pair of tanks is measured once and no tank is compared with
        // itself, which would give distance 0 and pass by mistake.
        for (std::size_t i = 0; i < L.posicionesTanques.size(); ++i)
            for (std::size_t k = i + 1; k < L.posicionesTanques.size(); ++k)
                chainedTanks = chainedTanks || (L.posicionesTanques[i].posicionesTanques -
                                                L.posicionesTanques[k].posicionesTanques)
                                                       .Magnitude() < 1.5f;
        decor = decor || !L.posicionesObjectos.empty();
        terrain = terrain || !L.prefapRelieve.empty();
    }
    EXPECT_EQ(materials, (std::set<std::string>{"blocks/hielo", "blocks/madera", "blocks/piedra"}));
    EXPECT_GE(blockTypes.size(), 10u) << "several shapes of each material";
    EXPECT_GE(enemyTypes.size(), 2u);
    EXPECT_TRUE(chainedTanks) << "two tanks close enough to set each other off";
    EXPECT_TRUE(decor && terrain && kinematic);
    for (const char* name : {kFondosEnemigo, kFondosTanque, kFondosHabilidad2, kFondosHabilidad5})
        EXPECT_FALSE(c.Fondos(name).fondos.empty()) << name;
    EXPECT_TRUE(fs::is_regular_file(c.PicturePath(c.catalogo.personajes[0].sprites[4])));
}

TEST(ContentLoad, BrokenCopiesFailWithFilePlaceAndWhatWasExpected) {
    // Each breakIt receives a fresh copy to damage. message is the loader's whole text after the
    // folder name, so wording and punctuation count.
    struct Case {
        const char* what;
        std::function<void(const ContentCopy&)> breakIt;
        std::string message;  // after "<dir>/"
    };
    // Builds a breakIt that writes value at a JSON pointer; "/posicioneses/3/tipoDeBloque" reaches
    // a field of the fourth block. The returned lambda runs after set has returned, so it captures
    // by value; file and pointer must be string literals or live as long.
    auto set = [](const char* file, const char* pointer, json value) {
        return [=](const ContentCopy& c) {
            c.Edit(file, [&](json& j) { j[json::json_pointer(pointer)] = value; });
        };
    };
    // Builds a breakIt that removes one array element. The pointer is split into the array and the
    // index: "/tipoDePersonajes/3" gives "/tipoDePersonajes" and 3, which leaves slots 0 to 2. The
    // last part must be a number, or std::stoul throws.
    auto drop = [](const char* file, const char* pointer) {
        return [=](const ContentCopy& c) {
            c.Edit(file, [&](json& j) {
                json::json_pointer p(pointer);
                j[p.parent_pointer()].erase(std::stoul(p.back()));
            });
        };
    };
    // Text that a JSON value cannot hold (a number too large for a double).
    auto replace = [](const char* file, std::string from, std::string to) {
        // Changes the first occurrence only. If from is not in the file, find gives npos and
        // replace throws std::out_of_range, so a renamed asset field ends the test instead of
        // leaving the copy unbroken.
        return [=](const ContentCopy& c) {
            std::string t = c.Read(file);
            t.replace(t.find(from), from.size(), to);
            c.Write(file, t);
        };
    };
    // The place named may be in another file than the one edited: raising /mapas/cantidad to 8 in
    // container.json is reported against the 7 fondos of catalogue.json, and a wrong entry in
    // niveles against the level file it names. Several values sit just outside their range, such
    // as 16.5 for a view size of at most 16, or clip 31 where the last is 30.
    const std::vector<Case> cases = {
        {"a number too large for a double",
         [](const ContentCopy& c) {
             // The first block's height, whatever the level's design puts there.
             std::string t = c.Read("levels/001.json");
             // at is the spot just after the first comma of the first posicionesObjectos array, so
             // the replaced text is its second number: a position written [3, 2, 0] would become
             // [3, 1e400, 0]. This depends on the exact spacing between key and bracket, and on a
             // block's position being the first such array in the file.
             const std::size_t at = t.find(',', t.find("\"posicionesObjectos\": [")) + 1;
             t.replace(at, t.find(',', at) - at, " 1e400");
             c.Write("levels/001.json", t);
         },
         "levels/001.json: /posicioneses/0/posicionesObjectos/1: expected a number that fits a "
         "double (number overflow parsing '1e400')"},
        {"a frame time too large",
         replace("frames.json", "\"velociadExplosion\": 0.08", "\"velociadExplosion\": 1e999"),
         "frames.json: /explosionEnemigo/velociadExplosion: expected a number that fits a double "
         "(number overflow parsing '1e999')"},
        {"a whole number too large",
         replace("container.json", "\"niveles\"", "\"x\": [-1e400], \"niveles\""),
         "container.json: /x/0: expected a number that fits a double (number overflow parsing "
         "'-1e400')"},
        // Content that would load and then misbehave in play.
        {"a level with no enemy", set("levels/007.json", "/posicionesEnemigos", json::array()),
         "levels/007.json: /posicionesEnemigos: expected at least one enemy (a level is won "
         "when the last one is gone), found none"},
        {"a view size of 0", set("levels/002.json", "/sizeCamera", 0),
         "levels/002.json: /sizeCamera: expected a view size from 10 to 16 (what pinch and "
         "wheel allow), found 0"},
        {"a view size beyond the zoom", set("levels/002.json", "/sizeCamera", 16.5),
         "levels/002.json: /sizeCamera: expected a view size from 10 to 16 (what pinch and "
         "wheel allow), found 16.5"},
        {"a block of no width", set("levels/003.json", "/posicioneses/2/sizeObjectos", {0, 1, 1}),
         "levels/003.json: /posicioneses/2/sizeObjectos: expected a size above 0, found [0, 1, "
         "1]"},
        {"a decor of negative scale",
         set("levels/001.json", "/posicionesObjectos/0/sizeObjectos", {1, -2, 1}),
         "levels/001.json: /posicionesObjectos/0/sizeObjectos: expected a size above 0, found "
         "[1, -2, 1]"},
        {"a box collider of no size",
         set("catalogue.json", "/contenedorTipoBloques/0/boxColiderSize", {0, 0.5}),
         "catalogue.json: /contenedorTipoBloques/0/boxColiderSize: expected a box size above 0, "
         "found [0, 0.5]"},
        {"an enemy outside the world",
         set("levels/004.json", "/posicionesEnemigos/0/posicionesEnemigos", {60, 0, 0}),
         "levels/004.json: /posicionesEnemigos/0/posicionesEnemigos: expected a position inside "
         "the world (x from -40 to 45, y from -20 to 45), found [60, 0]"},
        {"a block below the ground",
         set("levels/004.json", "/posicioneses/0/posicionesObjectos", {10, -30, 0}),
         "levels/004.json: /posicioneses/0/posicionesObjectos: expected a position inside the "
         "world (x from -40 to 45, y from -20 to 45), found [10, -30]"},
        {"a frame time of 0", set("frames.json", "/explosionEnemigo/velociadExplosion", 0),
         "frames.json: /explosionEnemigo/velociadExplosion: expected a frame time above 0 "
         "seconds, found 0"},
        {"an empty frame list", set("frames.json", "/explosionHabilidad5/fondos", json::array()),
         "frames.json: /explosionHabilidad5/fondos: expected at least one picture, found an "
         "empty list"},
        {"a level of 2,001 pieces",
         [](const ContentCopy& c) {
             // Pads the level with copies of its first block until the four lists together hold
             // 2001 pieces, one above the limit, so the case does not depend on how many the level
             // starts with.
             c.Edit("levels/001.json", [](json& j) {
                 // Taken by value, because push_back can move the array's elements as it grows.
                 json block = j["posicioneses"][0];
                 while (j["posicioneses"].size() + j["posicionesEnemigos"].size() +
                            j["posicionesTanques"].size() + j["posicionesObjectos"].size() <
                        2001)
                     j["posicioneses"].push_back(block);
             });
         },
         "levels/001.json: /: expected at most 2000 blocks, enemies, tanks and decor together, "
         "found 2001"},
        {"index out of range", set("levels/001.json", "/posicioneses/3/tipoDeBloque", 99),
         "levels/001.json: /posicioneses/3/tipoDeBloque: expected a block type from 0 to 14 "
         "(catalogue.json's contenedorTipoBloques has 15 entries), found 99"},
        {"three birds", drop("levels/002.json", "/tipoDePersonajes/3"),
         "levels/002.json: /tipoDePersonajes: expected at least 4 bird slots, found 3"},
        {"three waiting places", drop("levels/002.json", "/posicionesPajaros/0"),
         "levels/002.json: /posicionesPajaros: expected at least 4 bird waiting positions, "
         "found 3"},
        {"missing picture",
         set("catalogue.json", "/contenedorTipoEnemigos/1/sprite", "enemies/nadie.svg"),
         "catalogue.json: /contenedorTipoEnemigos/1/sprite: expected an existing picture, but "
         "pictures/enemies/nadie.svg is missing"},
        {"picture outside the folder",
         set("frames.json", "/explosionTanque/fondos/2", "../catalogue.json"),
         "frames.json: /explosionTanque/fondos/2: expected a picture path inside pictures/, found "
         "\"../catalogue.json\""},
        {"duplicate pool key", set("container.json", "/ObjectDictonary/3/tag", 1),
         "container.json: /ObjectDictonary/3/tag: expected a key not used before, but 1 is also "
         "the "
         "key of /ObjectDictonary/1"},
        {"empty pool", set("container.json", "/ObjectDictonary/4/size", 0),
         "container.json: /ObjectDictonary/4/size: expected a pool size from 1 to 10000, found 0"},
        {"typo in a field name",
         [](const ContentCopy& c) {
             c.Edit("levels/003.json", [](json& j) {
                 json& e = j["posicionesEnemigos"][1];
                 // The value is kept under the misspelt name and the right name removed, so the
                 // loader meets an unknown field with a near match to suggest.
                 e["tipoDeEnemgo"] = e["tipoDeEnemigo"];
                 e.erase("tipoDeEnemigo");
             });
         },
         "levels/003.json: /posicionesEnemigos/1/tipoDeEnemgo: unknown field \"tipoDeEnemgo\"; did "
         "you mean \"tipoDeEnemigo\"? (the fields here are posicionesEnemigos, tipoDeEnemigo, "
         "isKinematic)"},
        {"malformed JSON",
         [](const ContentCopy& c) {
             std::string t = c.Read("catalogue.json");
             // The bracket lands where the parser expects the next key. The line and column in the
             // message follow from the layout of the shipped catalogue.json, so adding a line
             // above audiosEfectos changes them.
             t.insert(t.find("\"audiosEfectos\""), "]");
             c.Write("catalogue.json", t);
         },
         "catalogue.json: malformed JSON: parse error at line 11, column 3: syntax error while "
         "parsing object key - unexpected ']'; expected string literal"},
        {"a field given twice",
         [](const ContentCopy& c) {
             std::string t = c.Read("levels/004.json");
             // Inserted as text because a parsed object holds a key once, so Edit could not write
             // the field twice.
             t.insert(t.find("\"numeroDeSuelo\""), "\"numeroDeSuelo\": 2, ");
             c.Write("levels/004.json", t);
         },
         "levels/004.json: /numeroDeSuelo: expected each field once, but it is given twice"},
        {"wrong kind of value", set("levels/001.json", "/sizeCamera", "grande"),
         "levels/001.json: /sizeCamera: expected a number, found the text \"grande\""},
        {"fraction for a whole number",
         set("levels/001.json", "/posicionesEnemigos/0/tipoDeEnemigo", 1.5),
         "levels/001.json: /posicionesEnemigos/0/tipoDeEnemigo: expected a whole number, found "
         "1.5"},
        {"no picture for the ground", set("levels/005.json", "/numeroDeSuelo", 8),
         "levels/005.json: /numeroDeSuelo: expected a background and ground number from 1 to 7 "
         "(catalogue.json has 7 fondos and 7 suelos), found 8"},
        {"ability out of range", set("levels/005.json", "/tipoDePersonajes/2/tipoDeHabilidad", 6),
         "levels/005.json: /tipoDePersonajes/2/tipoDeHabilidad: expected an ability from 0 (none) "
         "to 5, found 6"},
        {"a bird without pictures",
         set("levels/005.json", "/tipoDePersonajes/1/tipoDePersonaje", 7),
         "levels/005.json: /tipoDePersonajes/1/tipoDePersonaje: expected a look with five bird "
         "pictures, but personajes/7 has none"},
        {"no level after the last", set("levels/294.json", "/ultimoNivel", false),
         "levels/294.json: /ultimoNivel: expected true: no level follows level 294 in "
         "container.json's niveles"},
        {"a missing level file", set("container.json", "/niveles/42", "levels/999.json"),
         "levels/999.json: expected a readable JSON file; it cannot be opened"},
        {"30 effect clips", drop("catalogue.json", "/audiosEfectos/30"),
         "catalogue.json: /audiosEfectos: expected at least 31 effect clips (up to 30, the "
         "enemies' laugh), found 30"},
        {"four button faces", drop("catalogue.json", "/spritesBotones/4"),
         "catalogue.json: /spritesBotones: expected 5 level-button faces (no score, one, two, "
         "three stars, locked), found 4"},
        {"nine looks", drop("catalogue.json", "/personajes/9"),
         "catalogue.json: /personajes: expected at least 10 looks (bursts use looks 0 to 9), "
         "found 9"},
        {"four price rows", drop("catalogue.json", "/costosHabilidades/0"),
         "catalogue.json: /costosHabilidades: expected 5 price rows, one per bar ability, found 4"},
        {"short ability-4 pattern", drop("catalogue.json", "/personajes/4/rotaciones/7"),
         "catalogue.json: /personajes/4/rotaciones: expected at least 8 rotations of the ability-4 "
         "pieces, found 7"},
        {"block sound out of range",
         set("catalogue.json", "/contenedorTipoBloques/2/audioImpacto", 31),
         "catalogue.json: /contenedorTipoBloques/2/audioImpacto: expected an effect clip from 0 to "
         "30 (audiosEfectos has 31 entries), found 31"},
        {"debris picture out of range",
         set("catalogue.json", "/contenedorTipoBloques/12/spriteParticula", 3),
         "catalogue.json: /contenedorTipoBloques/12/spriteParticula: expected a debris picture "
         "from "
         "0 to 2 (frames.json's particulasBloques has 3 entries), found 3"},
        {"a pool the game asks for is missing", drop("container.json", "/ObjectDictonary/4"),
         "container.json: /ObjectDictonary: expected a pool with tag 4 (aiming dots), found none"},
        {"no maps", set("container.json", "/mapas/cantidad", 0),
         "container.json: /mapas/cantidad: expected 1 to 9 maps, found 0"},
        {"more maps than backgrounds", set("container.json", "/mapas/cantidad", 8),
         "catalogue.json: /fondos: expected at least 8 backgrounds, one for each map, found 7"},
        {"a decor look out of range",
         set("levels/001.json", "/posicionesObjectos/0/tipoDeSprite", -1),
         "levels/001.json: /posicionesObjectos/0/tipoDeSprite: expected a decor look from 0 to 4 "
         "(container.json's contenedorTipoObjectos has 5 entries), found -1"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so that the damage of one case cannot be reported in the next.
        ContentCopy copy;
        c.breakIt(copy);
        LoadResult r = LoadContent(copy.Dir());
        EXPECT_FALSE(r) << c.what;
        EXPECT_EQ(r.error, copy.Dir() + "/" + c.message) << c.what;
    }
}

TEST(ContentLoad, LeftOutFieldsKeepTheirConstructedValuesAndTemplatesCanBeChecked) {
    ContentCopy copy;
    // Three plain fields and one list are removed and another list is emptied. None of this is an
    // error, unlike an empty posicionesEnemigos, which a broken case above refuses.
    copy.Edit("levels/001.json", [](json& j) {
        j.erase("limiteIzquierdaCamera");
        j.erase("sizeCamera");
        j.erase("colorFondo");
        j.erase("posicionesTanques");
        j["posicionesObjectos"] = json::array();
    });
    LoadResult r = LoadContent(copy.Dir());
    ASSERT_TRUE(r) << r.error;
    const NivelesSo& L = r.content->contenedor.niveles[0];
    EXPECT_EQ(L.limiteIzquierdaCamera, -6.2f);
    EXPECT_EQ(L.sizeCamera, 12.5f);
    EXPECT_EQ(L.colorFondo, Color::White());
    EXPECT_TRUE(L.posicionesTanques.empty() && L.posicionesObjectos.empty());

    // The scenes pass the templates they author; a name they lack is caught at load.
    std::vector<std::string> templates = {
        "block",          "enemy",          "tank",           "decor",          "burst",
        "ability2_piece", "ability3_piece", "ability4_piece", "trajectory_dot", "terrain_meseta"};
    // Without the second argument, as in the call above, the same folder loads whatever terrain
    // its levels name. With it, level 18 is refused because terrain_rampa is not in the list, and
    // the message gives the names in the order passed.
    LoadResult missing = LoadContent(copy.Dir(), &templates);
    EXPECT_EQ(missing.error,
              copy.Dir() +
                  "/levels/018.json: /prefapRelieve: expected one of the templates "
                  "block, enemy, tank, decor, burst, ability2_piece, ability3_piece, "
                  "ability4_piece, trajectory_dot, terrain_meseta, found "
                  "\"terrain_rampa\"");
    templates.push_back("terrain_rampa");
    EXPECT_TRUE(LoadContent(copy.Dir(), &templates)) << "all named";
}

TEST(ContentLoad, CheckContentRefusesAPictureOrASoundThatCannotBeRead) {
    // A whole copy: pictures and sounds are changed too.
    testutil::TempDir dir;
    const fs::path copy = fs::path(dir.Path()) / "assets";
    // Starts again from an intact copy. The old one is removed first because fs::copy without an
    // overwrite option fails on files that exist.
    auto fresh = [&] {
        fs::remove_all(copy);
        fs::copy(kShipped, copy, fs::copy_options::recursive);
    };
    auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream(copy / file, std::ios::binary | std::ios::trunc) << text;
    };
    const struct {
        const char* what;
        std::function<void()> breakIt;
        std::string message;  // after "<dir>/"
    } cases[] = {
        {"a cut SVG",
         [&] { write("pictures/enemies/sapo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\""); },
         "catalogue.json: /contenedorTipoEnemigos/0/sprite: expected a picture that can be drawn, "
         "but pictures/enemies/sapo.svg: it is not a whole SVG picture (<svg ...>...</svg>)"},
        {"a text for an SVG", [&] { write("pictures/tank/tanque.svg", "not a picture"); },
         "frames.json: /explosionTanque/spriteDefault: expected a picture that can be drawn, but "
         "pictures/tank/tanque.svg: it is not a whole SVG picture (<svg ...>...</svg>)"},
        {"a missing sound recipe", [&] { fs::remove(copy / "sounds/coin.json"); },
         "catalogue.json: /audios/3: expected a sound with a readable recipe, but \"coin\": "},
        {"a broken sound recipe", [&] { write("sounds/coin.json", "{\"layers\": [1e999]}"); },
         "catalogue.json: /audios/3: expected a sound with a readable recipe, but \"coin\": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: fresh undoes the previous case before breakIt damages the copy, and
        // the capture starts before the command so that its message is not missed.
        fresh();
        c.breakIt();
        testing::internal::CaptureStderr();
        EXPECT_EQ(cli::Run({"check-content", "--content", copy.string()}), 1);
        std::string err = testing::internal::GetCapturedStderr();
        // A find result of 0 means that the output starts with this text. The recipe cases rely on
        // it: their message ends after the clip's name, and the reason that follows is left open.
        EXPECT_EQ(err.find("tirachinas: " + copy.string() + "/" + c.message), 0u) << err;
    }
    // The undamaged copy must pass, which shows that the failures above came from the damage and
    // not from the copying.
    fresh();
    testing::internal::CaptureStdout();
    EXPECT_EQ(cli::Run({"check-content", "--content", copy.string()}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("content is sound"), std::string::npos);
}

TEST(ContentLoad, CheckContentCommandExitsWithTheMessage) {
    testing::internal::CaptureStdout();
    // The three exit codes are told apart in this test: 0 for content that passes, 1 for content
    // that is refused, 2 for an option that is not known.
    EXPECT_EQ(cli::Run({"check-content", "--content", kShipped}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("content is sound"), std::string::npos);

    ContentCopy copy;
    // A lone brace is JSON cut short. Only the start of the message is compared, since the
    // parser's own words follow it.
    copy.Write("frames.json", "{");
    testing::internal::CaptureStderr();
    EXPECT_EQ(cli::Run({"check-content", "--content", copy.Dir()}), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("tirachinas: " + copy.Dir() + "/frames.json: malformed JSON"), 0u) << err;

    testing::internal::CaptureStderr();
    EXPECT_EQ(cli::Run({"check-content", "--contents", "x"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown option '--contents'"),
              std::string::npos);
}
