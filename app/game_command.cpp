// `tirachinas [options]`: the game in a window, or one picture of it.
#include "cli.h"
#include "game.h"
#include "menu/menu_navegacion.h"

namespace tira::cli {
namespace {

// Gathers the options into a GameOptions and starts nothing until all of them have parsed, so a
// bad option late in the line still fails before the game is set up.
int RunGameCommand(const Args& args) {
    GameOptions g;
    Options o(args);
    while (o.Next()) {
        if (g.common.Take(o)) continue;
        if (o.Name() == "--level") {
            g.level = o.Int(1, 1000000);  // checked against the loaded content
        } else if (o.Name() == "--menu") {
            g.menuPage = o.Value();
            // Checked here so that a wrong page name ends in the usage text and not in a running
            // game.
            if (!MenuNavegacion::EsPagina(*g.menuPage))
                throw UsageError{"option --menu wants " + std::string(MenuNavegacion::kPaginas)};
        } else if (o.Name() == "--screenshot") {
            g.screenshot = o.Value();
        } else if (o.Name() == "--at") {
            g.at = o.Float();
            // Float has already refused NaN, so this comparison is enough to keep the time at 0 or
            // above.
            if (g.at < 0) throw UsageError{"option --at wants a time of at least 0"};
        } else if (o.Name() == "--size") {
            o.Size(g.width, g.height);
        } else if (o.Name() == "--gallery") {
            g.gallery = true;
        } else if (o.Name() == "--debug-physics") {
            g.debugPhysics = true;
        } else if (o.Name() == "--frame-stats") {
            g.frameStats = o.Value();
        } else if (o.Name() == "--trace") {
            g.trace = true;
        } else {
            o.Unknown();
        }
    }
    return RunGame(g);
}

// The empty name makes this the command Run falls back on. The newline separates the windowed form
// from the screenshot form, and each gets its own usage line.
const Registrar reg({"",
                     "[--level N | --menu PAGE] [--data-dir DIR] [--content DIR] [--seed S] "
                     "[--trace] [--frame-stats FILE]\n"
                     "--screenshot FILE [--at SECONDS] [--size WxH] [--level N | --menu PAGE] "
                     "[--debug-physics] [--gallery] [--frame-stats FILE]",
                     RunGameCommand});

}  // namespace
}  // namespace tira::cli
