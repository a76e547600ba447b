// The shipped layouts as a player sees them: no two levels of a map built alike, and every
// level framed so that its pieces are on screen while the player aims and fill the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace {

const std::string kAssets = std::string(TIRA_SOURCE_DIR) + "/assets";
constexpr int kLevelsPerMap = 42;
constexpr double kGroundTop = -7, kCameraY = -0.7, kAspect = 1.777;

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

std::vector<json> Layouts() {
    std::vector<json> out;
    json c = ReadJson(kAssets + "/container.json");
    if (c.is_object())
        for (const json& n : c["niveles"])
            out.push_back(ReadJson(kAssets + "/" + n.get<std::string>()));
    return out;
}

// A piece as the comparison sees it: what it is (block shape and material, standing or
// lying; enemy type; tank) and the cell of a one-unit grid that its centre falls in.
using Piece = std::tuple<int, int, int, long, long>;

long Cell(double v) {
    return long(std::floor(v + 0.5));
}

std::map<Piece, int> Pieces(const json& level) {
    std::map<Piece, int> out;
    for (const json& b : level["posicioneses"]) {
        const int type = b["tipoDeBloque"].get<int>();
        const int turned = int(std::lround(b["rotacionesObjectosZ"].get<double>() / 90)) & 1;
        const json& p = b["posicionesObjectos"];
        ++out[{0, type, turned, Cell(p[0].get<double>()), Cell(p[1].get<double>())}];
    }
    for (const json& e : level["posicionesEnemigos"]) {
        const json& p = e["posicionesEnemigos"];
        ++out[{1, e["tipoDeEnemigo"].get<int>(), 0, Cell(p[0].get<double>()),
               Cell(p[1].get<double>())}];
    }
    for (const json& t : level["posicionesTanques"]) {
        const json& p = t["posicionesTanques"];
        ++out[{2, 0, 0, Cell(p[0].get<double>()), Cell(p[1].get<double>())}];
    }
    return out;
}

// The share of the smaller level's pieces that the other level has too, piece for piece, with
// b moved by whole cells (dx, dy).
double Shared(const std::map<Piece, int>& a, const std::map<Piece, int>& b, long dx = 0,
              long dy = 0) {
    int na = 0, nb = 0, both = 0;
    for (const auto& [k, n] : a) {
        na += n;
        auto [kind, type, turned, x, y] = k;
        auto it = b.find({kind, type, turned, x + dx, y + dy});
        if (it != b.end()) both += std::min(n, it->second);
    }
    for (const auto& [k, n] : b) nb += n;
    const int fewer = std::min(na, nb);
    return fewer == 0 ? 0 : double(both) / fewer;
}

// The same structure built a few units further along is still the same structure: the
// most that two levels share over every shift that lines up at least one pair of pieces.
double MostShared(const std::map<Piece, int>& a, const std::map<Piece, int>& b) {
    std::map<std::pair<long, long>, int> votes;
    for (const auto& [ka, na] : a)
        for (const auto& [kb, nb] : b)
            if (std::get<0>(ka) == std::get<0>(kb) && std::get<1>(ka) == std::get<1>(kb) &&
                std::get<2>(ka) == std::get<2>(kb))
                votes[{std::get<3>(kb) - std::get<3>(ka), std::get<4>(kb) - std::get<4>(ka)}] +=
                    std::min(na, nb);
    double most = 0;
    for (const auto& [shift, n] : votes)
        if (n > 0) most = std::max(most, Shared(a, b, shift.first, shift.second));
    return most;
}

json Block(int type, double x, double y, double rot = 0) {
    return {
        {"tipoDeBloque", type}, {"posicionesObjectos", {x, y, 0}}, {"rotacionesObjectosZ", rot}};
}

json Layout(std::vector<json> blocks, std::vector<json> enemies = {}) {
    return {{"posicioneses", blocks},
            {"posicionesEnemigos", enemies},
            {"posicionesTanques", json::array()}};
}

TEST(LevelLikeness, CountsPiecesOfTheSameKindInTheSameCellWhereverTheStructureStands) {
    const json hut = Layout({Block(1, 10, -6, 90), Block(1, 12, -6, 90), Block(1, 11, -4.7)},
                            {{{"tipoDeEnemigo", 0}, {"posicionesEnemigos", {11, -6.5, 0}}}});
    struct Case {
        const char* what;
        json other;
        double shared;
    };
    const Case cases[] = {
        {"the same hut", hut, 1},
        {"nudged inside its cells",
         Layout({Block(1, 10.3, -6.2, 90), Block(1, 11.8, -6, 90), Block(1, 11.2, -4.6)},
                {{{"tipoDeEnemigo", 0}, {"posicionesEnemigos", {11.1, -6.5, 0}}}}),
         1},
        {"moved two units along",
         Layout({Block(1, 12, -6, 90), Block(1, 14, -6, 90), Block(1, 13, -4.7)},
                {{{"tipoDeEnemigo", 0}, {"posicionesEnemigos", {13, -6.5, 0}}}}),
         1},
        {"raised one unit onto a hill",
         Layout({Block(1, 10, -5, 90), Block(1, 12, -5, 90), Block(1, 11, -3.7)},
                {{{"tipoDeEnemigo", 0}, {"posicionesEnemigos", {11, -5.5, 0}}}}),
         1},
        {"widened by two units",
         Layout({Block(1, 10, -6, 90), Block(1, 14, -6, 90), Block(1, 12, -4.7)},
                {{{"tipoDeEnemigo", 0}, {"posicionesEnemigos", {12, -6.5, 0}}}}),
         0.5},  // the plank and the enemy still line up
        {"in stone",
         Layout({Block(6, 10, -6, 90), Block(6, 12, -6, 90), Block(6, 11, -4.7)},
                {{{"tipoDeEnemigo", 0}, {"posicionesEnemigos", {11, -6.5, 0}}}}),
         0.25},
        {"its posts lying down", Layout({Block(1, 10, -6), Block(1, 12, -6), Block(1, 11, -4.7)}),
         1.0 / 3},
        {"a big enemy inside",
         Layout({Block(1, 10, -6, 90), Block(1, 12, -6, 90), Block(1, 11, -4.7)},
                {{{"tipoDeEnemigo", 1}, {"posicionesEnemigos", {11, -6.5, 0}}}}),
         0.75},
        {"pasted into a bigger level",
         Layout({Block(1, 10, -6, 90), Block(1, 12, -6, 90), Block(1, 11, -4.7), Block(2, 20, -6.5),
                 Block(2, 21, -6.5), Block(2, 22, -6.5)},
                {{{"tipoDeEnemigo", 0}, {"posicionesEnemigos", {11, -6.5, 0}}}}),
         1},
        {"an empty level", Layout({}), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MostShared(Pieces(hut), Pieces(c.other)), c.shared) << c.what;
}

TEST(ShippedLevels, NoTwoLevelsOfAMapShareMoreThanHalfTheirPieces) {
    const std::vector<json> levels = Layouts();
    ASSERT_FALSE(levels.empty());
    std::vector<std::map<Piece, int>> pieces;
    for (const json& l : levels) pieces.push_back(Pieces(l));
    for (std::size_t a = 0; a < levels.size(); ++a)
        for (std::size_t b = a + 1; b < levels.size() && b / kLevelsPerMap == a / kLevelsPerMap;
             ++b) {
            const double shared = MostShared(pieces[a], pieces[b]);
            EXPECT_LE(shared, 0.5) << "levels " << a + 1 << " and " << b + 1 << " share "
                                   << int(shared * 100) << "% of their pieces";
        }
}

// What the player must see of a piece: its centre x and y, half width and half height.
struct Extent {
    double x, y, halfW, halfH;
    bool enemy;
};

std::vector<Extent> Extents(const json& level) {
    std::vector<Extent> out;
    for (const json& b : level["posicioneses"]) {
        const int shape = b["tipoDeBloque"].get<int>() % 5;
        const double length = shape == 0 ? 4 : shape == 1 ? 2 : 1;
        const double thick = shape <= 1 ? 0.5 : 1;
        const bool upright =
            std::abs(std::remainder(b["rotacionesObjectosZ"].get<double>(), 180)) > 45;
        const double sx = b["sizeObjectos"][0].get<double>(),
                     sy = b["sizeObjectos"][1].get<double>();
        const json& p = b["posicionesObjectos"];
        out.push_back({p[0].get<double>(), p[1].get<double>(), (upright ? thick : length) / 2 * sx,
                       (upright ? length : thick) / 2 * sy, false});
    }
    const double enemyHalf[] = {0.5, 0.7, 0.55, 0.65};
    for (const json& e : level["posicionesEnemigos"]) {
        const json& p = e["posicionesEnemigos"];
        const double h = enemyHalf[e["tipoDeEnemigo"].get<int>() & 3];
        out.push_back({p[0].get<double>(), p[1].get<double>(), h, h, true});
    }
    for (const json& t : level["posicionesTanques"]) {
        const json& p = t["posicionesTanques"];
        out.push_back({p[0].get<double>(), p[1].get<double>(), 0.6, 0.72, false});
    }
    return out;
}

TEST(ShippedLevels, EveryPieceIsInTheAimingViewAndTheStructuresFillIt) {
    const std::vector<json> levels = Layouts();
    ASSERT_FALSE(levels.empty());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const json& l = levels[i];
        const int level = int(i) + 1;
        SCOPED_TRACE(::testing::Message() << "level " << level);
        const double size = l["sizeCamera"].get<double>();
        const double start = l["camaraInicial"][0].get<double>();
        const double left = l["limiteIzquierdaCamera"].get<double>();
        EXPECT_GE(size, 10.0);
        EXPECT_LE(size, 16.0);
        // While the player aims, the camera follows the bird on the slingshot within its limits.
        const double aim = std::clamp(l["posicionHonda"][0].get<double>(), left, start);
        const double halfW = size * kAspect;
        double top = kGroundTop;
        for (const Extent& p : Extents(l)) {
            for (double view : {start, aim}) {
                EXPECT_LE(p.x + p.halfW, view + halfW) << "piece at x " << p.x << " off the right";
                EXPECT_GE(p.x - p.halfW, view - halfW) << "piece at x " << p.x << " off the left";
            }
            EXPECT_LE(p.y + p.halfH, kCameraY + size) << "piece at y " << p.y << " above the view";
            if (!p.enemy) top = std::max(top, p.y + p.halfH);
        }
        // The structures fill the screen: the tallest reaches 40% of the view's height above
        // the ground, and a small enemy (one unit across) is 4% of it.
        EXPECT_GE(top - kGroundTop, 0.4 * 2 * size) << "the tallest piece ends at y " << top;
        EXPECT_GE(1 / (2 * size), 0.04) << "view size " << size;
    }
}

}  // namespace
