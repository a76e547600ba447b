/*
 * Reads and replaces whole files, coordinating programs that share a folder through flock on two
 * lock files. FolderLock covers a single write or move and is waited for; RunLock is held for a
 * whole session and, when taken, turns the folder read-only for this process. WriteFileAtomic goes
 * through the read-only check, the folder lock, a temporary file, flush and rename, and only then
 * runs the after-write hook. MoveAside and CopyAside use the same lock to keep damaged content
 * under a free name. The globals hold the hook, test faults, lock wait and read-only folder for
 * the whole process.
 */
#include "storage/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>

namespace tira::files {
namespace {

std::function<void()> g_afterWrite;
WriteFault g_fault = WriteFault::None;
ReadFault g_readFault = ReadFault::None;
double g_lockWait = 2.0;
std::string g_readOnlyFolder, g_readOnlyReason;

std::string Reason(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

// A bare file name has no parent; "." keeps paths built as folder + "/.lock" in the current folder
// and not at the root.
std::string Parent(const std::string& path) {
    std::filesystem::path p = std::filesystem::path(path).parent_path();
    return p.empty() ? std::string(".") : p.string();
}

bool WriteAll(int fd, std::string_view bytes, std::string* error) {
    std::size_t done = 0;
    if (g_fault == WriteFault::DiskFull) {
        // Half of it reaches the disk, then there is no room.
        std::size_t half = bytes.size() / 2;
        [[maybe_unused]] ssize_t n = ::write(fd, bytes.data(), half);
        *error = Reason("write", ENOSPC);
        return false;
    }
    // write may take only part of the bytes, so the loop goes on from where it stopped; a signal
    // before any byte was written just repeats the call.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            *error = Reason("write", errno);
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Makes the rename itself survive a power cut. Best effort: some file systems refuse.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// A name no other writer uses: the process id, a count and random bits.
std::string TempName(const std::string& path) {
    // Seeded once per process. For "save" the name looks like "save.tmp-812-1-0a1b2c3d"; the
    // counter keeps names in one process apart even if the random bits repeat.
    static std::mt19937_64 bits{std::random_device{}() ^ uint64_t(::getpid())};
    static unsigned counter = 0;
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp-%d-%u-%08llx", int(::getpid()), ++counter,
                  static_cast<unsigned long long>(bits() & 0xffffffffu));
    return path + suffix;
}

// Under the lock no other writer is half way: temporary files of `path` are left by a crash.
void RemoveStaleTemps(const std::string& path) {
    const std::string folder = Parent(path);
    // Has to match the suffix TempName makes, or leftovers would pile up. Files such as
    // "save.damaged" do not match and stay.
    const std::string prefix = std::filesystem::path(path).filename().string() + ".tmp-";
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        std::string full = folder + "/" + e->d_name;
        struct stat st {};
        // lstat looks at the entry itself, so a link or folder with a matching name is left alone.
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(full.c_str());
    }
    ::closedir(d);
}

#ifndef __EMSCRIPTEN__
// Locks this process holds, by folder: a second lock of the same folder in the same process
// (a read-modify-write around a write) shares the first.
struct HeldLock {
    int fd = -1;
    int count = 0;
};
// The key is the folder's text, so nested locks must spell it the same way. Another spelling would
// open the lock file a second time, and flock treats that as a rival even within one process.
std::map<std::string, HeldLock>& HeldLocks() {
    static std::map<std::string, HeldLock> held;
    return held;
}

// A monotonic clock, so setting the system time cannot stretch or cut the wait.
double Now() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
#endif

}  // namespace

// Ends in one of three states: held, busy after waiting out g_lockWait, or neither, with only an
// error, when the lock file cannot be opened or locked. WriteFileAtomic stops on busy but carries
// on in the third state.
FolderLock::FolderLock(const std::string& folder) {
#ifndef __EMSCRIPTEN__
    auto& held = HeldLocks();
    if (auto it = held.find(folder); it != held.end()) {
        ++it->second.count;
        fd_ = it->second.fd;
        held_ = true;
        return;
    }
    const std::string path = folder + "/.lock";
    // The folder must exist already. The lock file is not removed on release: if it were, one
    // program could hold the deleted file while another locked a fresh one.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = Reason("cannot open the lock " + path, errno);
        return;
    }
    const double until = Now() + g_lockWait;
    for (;;) {
        // flock has no timeout, so a non-blocking try is repeated every 5 ms until the deadline.
        // The try comes before the time check, so even a wait of zero makes one attempt.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            held[folder] = {fd_, 1};
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            error_ = Reason("cannot lock " + path, errno);
            break;
        }
        if (Now() >= until) {
            busy_ = true;
            error_ = "another program (a second copy of the game?) holds the lock " + path;
            break;
        }
        timespec pause{0, 5 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    ::close(fd_);
    fd_ = -1;
#else
    (void)folder;
    error_ = "no locks in the browser";
#endif
}

FolderLock::~FolderLock() {
#ifndef __EMSCRIPTEN__
    if (!held_) return;
    auto& held = HeldLocks();
    // The entry is found by descriptor, which nested locks share. Only the last one to go closes
    // it, whatever the order they end in; an inner lock just takes the count from 2 to 1.
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->second.fd != fd_) continue;
        if (--it->second.count == 0) {
            ::close(fd_);  // lets the lock go
            held.erase(it);
        }
        return;
    }
#endif
}

// The descriptor stays open for the object's life, since closing it releases the lock. The system
// also closes it when the process dies, so a crash leaves no stale lock even though the file
// remains.
RunLock::RunLock(const std::string& folder) {
#ifndef __EMSCRIPTEN__
    if (folder.empty()) return;
    const std::string path = folder + "/.instance";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) return;  // a folder that cannot take it cannot take the data either
    int r;
    do r = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r == 0) return;
    // errno is read before close, which could overwrite it. Failures other than a rival's lock
    // leave the folder writable.
    busy_ = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
    if (busy_) {
        folder_ = folder;
        SetReadOnlyFolder(folder,
                          "another copy of the program is running with this data folder; this "
                          "one plays from memory and writes nothing there");
    }
#else
    (void)folder;
#endif
}

RunLock::~RunLock() {
#ifndef __EMSCRIPTEN__
    if (fd_ >= 0) ::close(fd_);
    // Lifts the ban only if it is still for this lock's folder; one set since then for another
    // folder stays.
    if (busy_ && g_readOnlyFolder == folder_) SetReadOnlyFolder({}, {});
#endif
}

bool RunLockHeld(const std::string& folder) {
#ifndef __EMSCRIPTEN__
    int fd = ::open((folder + "/.instance").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // A shared request clashes with RunLock's exclusive one but not with another probe. The file
    // is opened anew, so the answer is also true when this very process holds the lock.
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
#else
    (void)folder;
    return false;
#endif
}

void SetReadOnlyFolder(std::string folder, std::string reason) {
    g_readOnlyFolder = std::move(folder);
    g_readOnlyReason = std::move(reason);
}

namespace {
bool ReadOnly(const std::string& path, std::string* error) {
    // Compares text, and only the direct parent: with "data" set, "data/save" is refused but
    // "data/sub/save" is not. The folder must be spelled as in the paths, without a trailing
    // slash.
    if (g_readOnlyFolder.empty() || Parent(path) != g_readOnlyFolder) return false;
    if (error) *error = g_readOnlyReason;
    return true;
}
}  // namespace

// `out` holds content only with status Ok; each failure leaves it empty, even after some blocks
// were read.
ReadResult ReadFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    // No link is followed and a FIFO does not block the open; both are refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) return {ReadStatus::Missing, Reason("open", err)};
        if (err == ELOOP) return {ReadStatus::Unreadable, "it is a symbolic link (not followed)"};
        if (err == ENOTDIR)
            return {ReadStatus::Unreadable, "a part of its folder path is not a folder"};
        return {ReadStatus::Unreadable, Reason("open", err)};
    }
    struct stat st {};
    // Checks the opened descriptor, not the path, so the file examined is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return {ReadStatus::Unreadable, Reason("stat", err)};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {ReadStatus::Unreadable, "it is " + KindOf(st.st_mode) + ", not a regular file"};
    }
    char buf[4096];
    for (;;) {
        ssize_t n =
            g_readFault == ReadFault::IoError ? (errno = EIO, -1) : ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            out.clear();
            return {ReadStatus::Unreadable, Reason("read", err)};
        }
        if (n == 0) break;
        // Tested before appending, so `out` never grows past the limit. With a limit of 10, a file
        // of 10 bytes is Ok and one of 11 is TooLarge.
        if (out.size() + std::size_t(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return {ReadStatus::TooLarge, "longer than " + std::to_string(maxBytes) + " bytes"};
        }
        out.append(buf, std::size_t(n));
    }
    ::close(fd);
    return {ReadStatus::Ok, {}};
}

// Climbs from the folder to the nearest thing that exists. For "/a/b/c" with only "/a" present,
// two lookups fail and "/a" decides: a folder gives true, a file gives false.
bool UsableFolder(const std::string& folder, std::string* why) {
    std::filesystem::path p(folder);
    while (!p.empty()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) return true;
            if (why) *why = p.string() + " is not a folder";
            return false;
        }
        if (errno != ENOENT && errno != ENOTDIR) return true;  // the use will say why
        // The root is its own parent and would loop forever; a relative path ends by becoming
        // empty instead.
        if (p == p.parent_path()) break;
        p = p.parent_path();
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    const std::string folder = Parent(path);
    if (ReadOnly(path, error) || !UsableFolder(folder, error)) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        *error = "cannot create folder " + folder + ": " + ec.message();
        return false;
    }
    // Without lock support (some network file systems, the browser) the write goes on
    // unguarded; a lock that another program holds is waited for, then the write gives up.
    FolderLock lock(folder);
    if (lock.Busy()) {
        *error = lock.Error();
        return false;
    }
    // Without the lock a matching temporary file may belong to a writer still at work, so nothing
    // is removed.
    if (lock.Held()) RemoveStaleTemps(path);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TempName(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name clash is worth a new name; other errors would repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        *error = Reason("create " + temp, errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    // Flushed before the rename, or a power cut could leave the new name on a file whose bytes
    // never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        *error = Reason("fsync", errno);
        ok = false;
    }
    // close can report a late write error. The check on ok keeps the first error's message.
    if (::close(fd) != 0 && ok) {
        *error = Reason("close", errno);
        ok = false;
    }
    if (ok && g_fault == WriteFault::CrashBeforeRename) {
        *error = "stopped before the rename (test)";
        return false;  // the "crash" leaves the new file behind, as a real one would
    }
    // The temporary file lies in the same folder, hence on the same file system, where rename
    // replaces the target in one step.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        *error = Reason("rename to " + path, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    AfterWrite();
    return true;
}

// symlink_status does not follow links, so a dangling link counts as taken. With "x.damaged"
// present the result is "x.damaged-2"; the numbers end at 99. The name is not reserved, so callers
// take the folder lock first.
std::string AsideName(const std::string& path) {
    std::string aside = path + ".damaged";
    std::error_code ec;
    for (int i = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) && i < 100;
         ++i)
        aside = path + ".damaged-" + std::to_string(i);
    return aside;
}

std::string MoveAside(const std::string& path, std::string* error, const std::string* expected) {
    std::string ignored;
    if (!error) error = &ignored;
    if (ReadOnly(path, error)) return {};
    FolderLock lock(Parent(path));
    if (expected) {
        std::string now;
        // One byte more than expected is enough to tell that a file has grown, without reading the
        // rest of it.
        if (ReadFile(path, now, expected->size() + 1).status != ReadStatus::Ok ||
            now != *expected) {
            *error = "it changed since it was read (another program wrote it)";
            return {};
        }
    }
    std::string aside = AsideName(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        *error = Reason("rename to " + aside, errno);
        return {};
    }
    AfterWrite();
    return aside;
}

std::string CopyAside(const std::string& path, std::string_view bytes, std::string* error) {
    FolderLock lock(Parent(path));  // the name stays free until the copy has it
    std::string aside = AsideName(path);
    // WriteFileAtomic locks the same folder again, which shares the lock held here. It also
    // applies the read-only check, so none is needed above.
    return WriteFileAtomic(aside, bytes, error) ? aside : std::string();
}

// MoveAside calls this too, since a rename also has to reach the browser's storage.
void AfterWrite() {
    if (g_afterWrite) g_afterWrite();
}

void SetAfterWriteHook(std::function<void()> hook) {
    g_afterWrite = std::move(hook);
}

void SetWriteFaultForTesting(WriteFault fault) {
    g_fault = fault;
}

void SetReadFaultForTesting(ReadFault fault) {
    g_readFault = fault;
}

// Applies to FolderLocks created afterwards; each works out its deadline when it starts waiting.
void SetLockWaitForTesting(double seconds) {
    g_lockWait = seconds;
}

}  // namespace tira::files
