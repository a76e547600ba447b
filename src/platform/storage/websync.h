// The data folder in the browser: a folder backed by the page's persistent storage
// (IndexedDB). Its files are loaded before main() runs; writes reach storage only when
// synced, so whoever writes a file there calls SyncFilesystem() right after.
#pragma once

namespace tira::web {

// Where the browser build keeps the player's files (the save file, the preferences).
inline constexpr const char* kDataDir = "/data";

// Copies the data folder to persistent storage, in the background. Calls made while a copy
// is on its way are merged into one more copy after it. Does nothing outside the browser.
void SyncFilesystem();

}  // namespace tira::web
