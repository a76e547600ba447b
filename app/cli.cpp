/*
 * Picks a command by the first argument, runs it, and gives it the means to turn option words into
 * checked values. Registrar objects fill one shared table during static initialisation, and Run
 * searches it. A handler wraps its arguments in Options, calls Next for a name and then a value
 * reader if that option takes one; both advance the same index, so the order of calls decides
 * which word is read. Bad input throws UsageError, which Run turns into a message, the usage and
 * exit status 2.
 */
#include "cli.h"

#include "tira_version.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace tira::cli {

namespace {
// A function-local static is built on first use, so registrars in other source files can add to it
// in whatever order they are initialised.
std::vector<Command>& Registry() {
    static std::vector<Command> r;
    return r;
}
}  // namespace

Registrar::Registrar(Command c) {
    Registry().push_back(c);
}

const std::vector<Command>& Commands() {
    return Registry();
}

namespace {
// Puts the program name before each line of the usage text, so a command with two forms, parted by
// a newline, prints as two full lines.
std::string UsageLines(const Command& c) {
    std::string u, text = c.usage;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        u += "  tirachinas " + text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return u;
}

bool AsksForHelp(const std::string& a) {
    return a == "--help" || a == "-h";
}
}  // namespace

std::string Usage() {
    std::string u = "usage:\n";
    for (const auto& c : Registry()) u += UsageLines(c);
    u += "  tirachinas --help\n";
    u += "  tirachinas --version\n";
    return u;
}

bool Options::Next() {
    if (i_ >= args_.size()) return false;
    name_ = args_[i_++];
    // A value left behind by an option that takes none also ends up here: in "--trace x" the x is
    // the unexpected argument.
    if (name_.rfind("--", 0) != 0) throw UsageError{"unexpected argument '" + name_ + "'"};
    return true;
}

std::string Options::Value() {
    if (i_ >= args_.size()) throw UsageError{"option " + name_ + " needs a value"};
    // Takes the word as it stands, leading dashes included, so negative values can be given.
    return args_[i_++];
}

int Options::Int(int lo, int hi) {
    std::string v = Value();
    int out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // ec catches overflow and text without digits, p catches a tail as in "12x", and both bounds
    // are allowed values.
    if (ec != std::errc() || p != v.data() + v.size() || out < lo || out > hi)
        throw UsageError{"option " + name_ + " wants a whole number from " + std::to_string(lo) +
                         " to " + std::to_string(hi) + ", not '" + v + "'"};
    return out;
}

uint64_t Options::U64() {
    std::string v = Value();
    uint64_t out = 0;
    // For an unsigned type from_chars accepts no minus sign, so "-1" is an error and does not wrap
    // round.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || p != v.data() + v.size())
        throw UsageError{"option " + name_ + " wants a non-negative whole number, not '" + v + "'"};
    return out;
}

float Options::Float() {
    std::string v = Value();
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    // An empty value needs its own test, since end would equal the start and look fully read; f ==
    // f is false for NaN.
    if (v.empty() || end != v.c_str() + v.size() || !(f == f))
        throw UsageError{"option " + name_ + " wants a number, not '" + v + "'"};
    return f;
}

void Options::Size(int& w, int& h) {
    std::string v = Value();
    std::size_t x = v.find('x');
    auto parse = [&](std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size() && out >= 16 && out <= 8192;
    };
    if (x == std::string::npos || !parse(std::string_view(v).substr(0, x), w) ||
        !parse(std::string_view(v).substr(x + 1), h))
        throw UsageError{"option " + name_ + " wants WIDTHxHEIGHT (16 to 8192), not '" + v + "'"};
}

void Options::Unknown() const {
    throw UsageError{"unknown option '" + name_ + "'"};
}

// Returns false without consuming anything, so the caller can go on to compare the same name with
// its own options.
bool CommonOptions::Take(Options& o) {
    if (o.Name() == "--data-dir") {
        dataDir = o.Value();
        // An empty path would quietly mean the user's own folder.
        if (dataDir->empty()) throw UsageError{"option --data-dir wants a folder, not ''"};
    } else if (o.Name() == "--content") {
        contentDir = o.Value();
    } else if (o.Name() == "--seed") {
        seed = o.U64();
    } else {
        return false;
    }
    return true;
}

int Run(const Args& args) {
    try {
        if (!args.empty() && (AsksForHelp(args[0]) || args[0] == "help")) {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        }
        if (!args.empty() && args[0] == "--version") {
            std::printf("tirachinas %s\n", TIRA_VERSION);
            return 0;
        }
        // A sub-command by name; otherwise the game itself (the command named "").
        const Command* game = nullptr;
        for (const auto& c : Commands()) {
            if (std::string(c.name).empty()) game = &c;
            // The game's empty name is skipped here, so it is reached only through the fallback
            // below.
            if (!args.empty() && args[0] == c.name && !std::string(c.name).empty()) {
                // "tirachinas sim --help", "tirachinas sound render -h": that command's usage.
                for (std::size_t i = 1; i < args.size(); ++i)
                    if (AsksForHelp(args[i])) {
                        std::fputs(("usage:\n" + UsageLines(c)).c_str(), stdout);
                        return 0;
                    }
                return c.run(Args(args.begin() + 1, args.end()));
            }
        }
        // A first word with two dashes is an option of the game, which therefore gets the
        // arguments whole, with no name cut off.
        if (!args.empty() && args[0].rfind("--", 0) != 0)
            throw UsageError{"unknown command '" + args[0] + "'"};
        if (!game) throw UsageError{"no game in this build"};
        return game->run(args);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "tirachinas: %s\n%s", e.message.c_str(), Usage().c_str());
        return 2;
    }
}

}  // namespace tira::cli
