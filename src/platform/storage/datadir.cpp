/*
 * Resolves the player's data folder once and keeps it in g_data, while g_made records whether
 * DataDir has already tried to create it. Both getters return a reference to g_data itself, so a
 * later SetDataDir shows through references already handed out.
 */
#include "platform/storage/datadir.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/storage/websync.h"

namespace tira::paths {
namespace {
std::string g_data;
bool g_made = false;

// A failure is only logged; DataDir still returns the path and does not try again until
// SetDataDir.
void Make(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::Error("cannot create the data folder %s: %s", dir.c_str(), ec.message().c_str());
}
// SDL follows each platform's rule (XDG on Linux); the browser's is the page's storage mount.
std::string PlatformDataDir() {
#ifdef __EMSCRIPTEN__
    return web::kDataDir;
#endif
    char* pref = SDL_GetPrefPath("", "tirachinas");
    if (!pref) {
        log::Error("no per-user data folder (%s); using the current folder", SDL_GetError());
        return std::string(1, '.');
    }
    std::string dir(pref);
    SDL_free(pref);
    return dir;
}
}  // namespace

const std::string& DataDirSetting() {
    // Trailing slashes are cut, "/a/b/" to "/a/b", but a lone "/" survives.
    if (g_data.empty()) g_data = PlatformDataDir();
    while (g_data.size() > 1 && g_data.back() == '/') g_data.pop_back();
    return g_data;
}

const std::string& DataDir() {
    if (g_made) return g_data;
    Make(DataDirSetting());
    g_made = true;
    return g_data;
}

void SetDataDir(std::string dir) {
    g_data = std::move(dir);
    g_made = false;
}

}  // namespace tira::paths
