#include "storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tira::files {
namespace {

std::function<void()> g_afterWrite;
WriteFault g_fault = WriteFault::None;

std::string Reason(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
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
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ReadResult ReadFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        int err = errno;
        return {err == ENOENT ? ReadStatus::Missing : ReadStatus::Failed, Reason("open", err)};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {ReadStatus::Failed, "not a regular file"};
    }
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return {ReadStatus::Failed, Reason("read", err)};
        }
        if (n == 0) break;
        if (out.size() + std::size_t(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return {ReadStatus::Failed, "longer than " + std::to_string(maxBytes) + " bytes"};
        }
        out.append(buf, std::size_t(n));
    }
    ::close(fd);
    return {ReadStatus::Ok, {}};
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) {
            *error = "cannot create folder " + target.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    const std::string temp = path + ".new";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = Reason("create " + temp, errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        *error = Reason("fsync", errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        *error = Reason("close", errno);
        ok = false;
    }
    if (ok && g_fault == WriteFault::CrashBeforeRename) {
        *error = "stopped before the rename (test)";
        return false;  // the "crash" leaves the new file behind, as a real one would
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        *error = Reason("rename to " + path, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    AfterWrite();
    return true;
}

std::string MoveAside(const std::string& path, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    std::string aside = path + ".damaged";
    std::error_code ec;
    for (int i = 2; std::filesystem::exists(aside, ec) && i < 100; ++i)
        aside = path + ".damaged-" + std::to_string(i);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        *error = Reason("rename to " + aside, errno);
        return {};
    }
    AfterWrite();
    return aside;
}

void AfterWrite() {
    if (g_afterWrite) g_afterWrite();
}

void SetAfterWriteHook(std::function<void()> hook) {
    g_afterWrite = std::move(hook);
}

void SetWriteFaultForTesting(WriteFault fault) {
    g_fault = fault;
}

}  // namespace tira::files
