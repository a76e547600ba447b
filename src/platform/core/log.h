// Diagnostic log: stderr, plus a file once the window runner names one.
#pragma once

#include <string>
#include <vector>

namespace tira::log {

void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Also append every line to this file (empty path: stop).
void SetFile(const std::string& path);
// Keep stderr quiet (headless tools that print their own output).
void SetQuiet(bool quiet);

// Whether stderr is a terminal (a progress line that redraws itself belongs only there).
bool StderrIsTerminal();

// Tests read what was logged through this.
struct Capture {
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<std::string> lines;
    bool Contains(const std::string& needle) const;
};

}  // namespace tira::log
