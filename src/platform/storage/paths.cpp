#include "storage/paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace tira::paths {
namespace {
std::string g_assets;
}

const std::string& AssetsDir() {
    if (!g_assets.empty()) return g_assets;
    if (const char* env = std::getenv("TIRA_ASSETS"); env && *env) {
        g_assets = env;
        return g_assets;
    }
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path p = std::filesystem::path(base) / "assets";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            g_assets = p.string();
            return g_assets;
        }
    }
    g_assets = std::string(TIRA_SOURCE_DIR) + "/assets";
    return g_assets;
}

void SetAssetsDir(std::string dir) {
    g_assets = std::move(dir);
}

}  // namespace tira::paths
