// The command line: sub-commands register themselves; options parse with clear errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tira::cli {

// A bad option or value: printed as one line plus the usage, exit status 2.
struct UsageError {
    std::string message;
};

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;  // one or more lines, without the program name
    int (*run)(const Args& args);
};

struct Registrar {
    explicit Registrar(Command c);
};

const std::vector<Command>& Commands();
std::string Usage();

// Walks "--name value" pairs; every option must be consumed, or it is an error.
class Options {
public:
    explicit Options(const Args& args) : args_(args) {}
    // Next option name (with its dashes), or empty at the end.
    bool Next();
    const std::string& Name() const { return name_; }
    std::string Value();  // the option's value, required
    int Int(int lo, int hi);
    uint64_t U64();
    float Float();
    // "WxH"
    void Size(int& w, int& h);
    [[noreturn]] void Unknown() const;

private:
    const Args& args_;
    std::size_t i_ = 0;
    std::string name_;
};

// Shared by the game and its tools.
struct CommonOptions {
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<uint64_t> seed;
    // True if the option was one of the common ones.
    bool Take(Options& o);
};

int Run(const Args& args);

}  // namespace tira::cli
