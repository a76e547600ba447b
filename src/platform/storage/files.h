// Whole-file reads and writes for the player's data: a write never leaves a half-written
// file where a good one was.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tira::files {

enum class ReadStatus { Ok, Missing, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string error;  // why it failed, for the log
};

// Reads the whole file into `out`. A file longer than `maxBytes` fails (ours are small, and a
// huge one is not ours).
ReadResult ReadFile(const std::string& path, std::string& out, std::size_t maxBytes = 1 << 20);

// Writes `bytes` to path + ".new", flushes it to the disk and renames it over `path`, so the
// file at `path` is always the old content or the new one. Creates missing folders. On failure
// `error` says why and `path` is untouched.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error);

// Moves a file we cannot use out of the way ("x" -> "x.damaged", or "x.damaged-2" and on if
// that is taken), so the next write makes a good one and the bad one stays for support.
// Returns the new path, or empty on failure (`error` says why).
std::string MoveAside(const std::string& path, std::string* error);

// Runs after every successful write of player data. Natively a no-op; the web build syncs
// the browser's persistent storage here.
void AfterWrite();
void SetAfterWriteHook(std::function<void()> hook);

// Test-only faults in WriteFileAtomic.
enum class WriteFault {
    None,
    CrashBeforeRename,  // the new file is written, then the "process dies": no rename
    DiskFull,           // the write stops part way with ENOSPC
};
void SetWriteFaultForTesting(WriteFault fault);

}  // namespace tira::files
