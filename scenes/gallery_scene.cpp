// Every picture the catalogue names, laid out in a grid with its name: a sheet for checking
// the art (`tirachinas --gallery --screenshot FILE`).
#include <set>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"
#include "runtime.h"
#include "scenes.h"

namespace tira {

namespace {
// Gathers the picture names in catalogue order, each once: the set remembers what has been taken,
// and the vector keeps the order that decides the grid cells.
void Collect(const content::Content& c, std::vector<std::string>& out) {
    std::set<std::string> seen;
    auto add = [&](const std::string& s) {
        // Empty names are skipped, and insert reports true just for a name not met before, so a
        // picture shared by two entries gets one cell.
        if (!s.empty() && seen.insert(s).second) out.push_back(s);
    };
    for (const auto& p : c.catalogo.personajes)
        for (const auto& s : p.sprites) add(s);
    for (const auto& b : c.catalogo.contenedorTipoBloques) {
        add(b.spriteBase);
        add(b.spriteDamage);
    }
    for (const auto& e : c.catalogo.contenedorTipoEnemigos) add(e.sprite);
    for (const char* name :
         {content::kFondosTanque, content::kFondosEnemigo, content::kFondosHabilidad2,
          content::kFondosHabilidad5, content::kFondosParticulasBloques}) {
        const auto& f = c.Fondos(name);
        add(f.spriteDefault);
        for (const auto& s : f.fondos) add(s);
    }
    for (const auto& d : c.contenedor.contenedorTipoObjectos) add(d.sprite);
}
}  // namespace

void BuildGalleryScene(Runtime& rt) {
    Engine& e = rt.engine;
    const content::Content& content = rt.Content();
    std::vector<std::string> pictures;
    Collect(content, pictures);
    const int columns = 12;
    // Rounds up, so a part-filled last row counts: 25 pictures make (25 + 11) / 12 = 3 rows.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    const float cell = 1.5f;

    GameObject* camObj = e.Create("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.86f, 0.93f, 0.98f, 1};
    float halfHeight = rows * cell * 0.5f + 0.5f;
    float halfWidth = columns * cell * 0.5f + 0.5f;
    // The width is turned into a height through the aspect, and the larger need wins, so the whole
    // grid fits in narrow and wide windows alike.
    cam->orthographicSize = std::max(halfHeight, halfWidth / e.screen.Aspect());
    camObj->SetPosition({0, 0, -10});

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        int col = int(i) % columns, row = int(i) / columns;
        GameObject* o = e.Create(pictures[i]);
        // Centres the grid on the origin with the first row on top: columns run from x = -8.25 to
        // 8.25.
        o->SetPosition({(col - (columns - 1) * 0.5f) * cell, ((rows - 1) * 0.5f - row) * cell});
        o->AddComponent<SpriteDisplay>(pictures[i], Vector2{1.1f, 1.1f});
    }
}

}  // namespace tira
