// Whole-file reads and writes for the player's data: a write never leaves a half-written
// file where a good one was, and two programs writing the same folder at once never leave
// an empty or mixed one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tira::files {

enum class ReadStatus {
    Ok,          // the bytes are in `out`: whether they make sense is the caller's question
    Missing,     // nothing at the path
    Unreadable,  // something is there but cannot be read (I/O error, permissions, a FIFO,
                 // a folder, a symbolic link): it must be left as it is
    TooLarge,    // a regular file longer than asked for: not one of ours
};

struct ReadResult {
    ReadStatus status = ReadStatus::Unreadable;
    std::string error;  // why it failed, for the log
};

// Reads the whole file into `out`. Never follows a symbolic link and never blocks on a FIFO.
ReadResult ReadFile(const std::string& path, std::string& out, std::size_t maxBytes = 1 << 20);

// Holds the data folder's lock file (`.lock` in `folder`) while it lives: writers of the
// folder take it, so a second copy of the program waits for the first one's write. Waits at
// most LockWait() for a holder to let go. Natively an flock(2); the browser has one program
// per folder and no lock.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return held_; }
    // Another program held it all the time we waited.
    bool Busy() const { return busy_; }
    const std::string& Error() const { return error_; }  // why it is not held

private:
    [[maybe_unused]] int fd_ = -1;  // unused in the browser
    bool held_ = false;
    bool busy_ = false;
    std::string error_;
};

// Held by a program for as long as it plays with the data folder (`.instance` in `folder`,
// never waited for). A second copy finds it taken: while its RunLock lives it writes nothing
// there (SetReadOnlyFolder), so it can never replace the first one's progress with its own
// older copy. Natively an flock(2); nothing in the browser. An empty folder takes none.
class RunLock {
public:
    explicit RunLock(const std::string& folder);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    bool Busy() const { return busy_; }  // another program holds it

private:
    [[maybe_unused]] int fd_ = -1;  // unused in the browser
    bool busy_ = false;
    std::string folder_;
};

// Whether a program holds the RunLock of `folder` now (creates nothing).
bool RunLockHeld(const std::string& folder);

// While set, every write, move and copy into `folder` fails with `reason`; an empty folder
// ends it.
void SetReadOnlyFolder(std::string folder, std::string reason);

// Writes `bytes` to a new file of a unique name beside `path` (created exclusively, never
// through a link), flushes it to the disk and renames it over `path`, all under the folder's
// lock: the file at `path` is always a whole old content or a whole new one. Creates missing
// folders. On failure `error` says why and `path` is untouched.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error);

// The name a file we cannot use is kept under ("x.damaged", or "x.damaged-2" and on if
// that is taken).
std::string AsideName(const std::string& path);

// Moves a file whose bytes make no sense out of the way to AsideName(path), so the next write
// makes a good one and the bad one stays for support. With `expected`, only if the file still
// holds those bytes (another program may have written a good one since it was read). Returns
// the new path, or empty on failure (`error` says why).
std::string MoveAside(const std::string& path, std::string* error,
                      const std::string* expected = nullptr);

// Keeps a copy of `bytes` (a file's original content) at AsideName(path); the file itself is
// left. Returns the copy's path, or empty on failure.
std::string CopyAside(const std::string& path, std::string_view bytes, std::string* error);

// Whether `folder` can hold the player's files: false, with `why`, when something that is not
// a folder stands at its path or on the way to it.
bool UsableFolder(const std::string& folder, std::string* why);

// Runs after every successful write of player data. Natively a no-op; the web build syncs
// the browser's persistent storage here.
void AfterWrite();
void SetAfterWriteHook(std::function<void()> hook);

// Test-only faults.
enum class WriteFault {
    None,
    CrashBeforeRename,  // the new file is written, then the "process dies": no rename
    DiskFull,           // the write stops part way with ENOSPC
};
void SetWriteFaultForTesting(WriteFault fault);
enum class ReadFault {
    None,
    IoError,  // every read of a file fails with EIO
};
void SetReadFaultForTesting(ReadFault fault);
// How long a writer waits for another program's lock (seconds; 2 by default).
void SetLockWaitForTesting(double seconds);

}  // namespace tira::files
