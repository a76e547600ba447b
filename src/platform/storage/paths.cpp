#include "storage/paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace tira::paths {
namespace {
std::string g_assets;

bool IsDir(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}
}  // namespace

const std::string& AssetsDir() {
    if (!g_assets.empty()) return g_assets;
    if (const char* env = std::getenv("TIRA_ASSETS"); env && *env) {
        g_assets = env;
        return g_assets;
    }
    // Beside the program (a build folder, the web page), then where an install puts them
    // relative to bin/, so a copy moved anywhere still finds its own files.
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path dir(base);
        SDL_free(base);
        for (const auto& p : {dir / "assets", dir / ".." / "share" / "tirachinas"}) {
            if (IsDir(p)) {
                g_assets = p.lexically_normal().string();
                return g_assets;
            }
        }
    }
    // Nothing found: the loader's message then names this path.
    g_assets = "assets";
    return g_assets;
}

void SetAssetsDir(std::string dir) {
    g_assets = std::move(dir);
}

}  // namespace tira::paths
