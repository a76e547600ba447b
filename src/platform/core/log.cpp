/*
 * Formats a message once and sends the text to up to three places: stderr unless quiet, the log
 * file if one is open, and the current Capture. The destinations are process-wide state set by
 * SetFile, SetQuiet and the life of a Capture.
 */
#include "core/log.h"

#include <cstdarg>
#include <cstdio>

#if defined(__unix__)
#include <unistd.h>
#endif

namespace tira::log {
namespace {
FILE* g_file = nullptr;
bool g_quiet = false;
Capture* g_capture = nullptr;

void Write(const char* level, const char* fmt, va_list args) {
    // Longer messages are cut to 1023 characters plus the terminator.
    char buf[1024];
    vsnprintf(buf, sizeof buf, fmt, args);
    if (!g_quiet) std::fprintf(stderr, "[%s] %s\n", level, buf);
    if (g_file) {
        std::fprintf(g_file, "[%s] %s\n", level, buf);
        // Flushed per line, so the lines so far reach the file even if the process dies.
        std::fflush(g_file);
    }
    if (g_capture) g_capture->lines.emplace_back(buf);
}
}  // namespace

#define TIRA_LOG_IMPL(level) \
    va_list args;            \
    va_start(args, fmt);     \
    Write(level, fmt, args); \
    va_end(args)

bool StderrIsTerminal() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    return ::isatty(2) == 1;
#else
    return false;
#endif
}

void Info(const char* fmt, ...) {
    TIRA_LOG_IMPL("info");
}
void Warn(const char* fmt, ...) {
    TIRA_LOG_IMPL("warn");
}
void Error(const char* fmt, ...) {
    TIRA_LOG_IMPL("error");
}

void SetFile(const std::string& path) {
    if (g_file) std::fclose(g_file);
    // If opening fails the pointer is null, and logging goes on without a file.
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetQuiet(bool quiet) {
    g_quiet = quiet;
}

Capture::Capture() {
    g_capture = this;
}
Capture::~Capture() {
    // An older capture that ends after a newer one began must not disconnect the newer one.
    if (g_capture == this) g_capture = nullptr;
}
bool Capture::Contains(const std::string& needle) const {
    for (const auto& l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace tira::log
