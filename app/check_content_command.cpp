// `tirachinas check-content`: the load-time check of the content, without starting the game,
// and of every picture and sound recipe it names.
#include <cstdio>

#include "cli.h"
#include "content/load.h"
#include "platform/storage/paths.h"
#include "scenes/templates.h"

namespace tira::cli {
namespace {

int RunCheckContent(const Args& args) {
    std::string dir = paths::AssetsDir();
    Options o(args);
    while (o.Next()) {
        if (o.Name() == "--content") {
            dir = o.Value();
        } else {
            o.Unknown();
        }
    }
    content::LoadResult r = content::LoadContent(dir, &LevelTemplateNames());
    if (r) r.error = content::CheckMedia(*r.content);
    if (!r.error.empty()) {
        std::fprintf(stderr, "tirachinas: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("%s: content is sound (%zu levels)\n", dir.c_str(),
                r.content->contenedor.niveles.size());
    return 0;
}

const Registrar reg({"check-content", "check-content [--content DIR]", RunCheckContent});

}  // namespace
}  // namespace tira::cli
