/*
 * Builds one-line JSON records of game events and hands each to a single replaceable sink. An
 * Event opens its line with the time and event name, its chained setters append fields, and its
 * destructor closes the brace and delivers the line. With no sink set, an Event stays inert and
 * formats nothing. Recorder swaps itself in as the sink to collect lines, which Of and Field then
 * search as plain text.
 */
#include "level/trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/engine.h"

namespace tira::trace {
namespace {

// Function-local, so the sink is constructed on first use, even from another file's static
// initialiser.
Sink& TheSink() {
    static Sink sink;
    return sink;
}
double g_origin = 0;

void AppendNumber(std::string& s, double v) {
    // JSON has no literal for infinity or NaN, so both become null.
    if (!std::isfinite(v)) {
        s += "null";
        return;
    }
    char buf[32];
    // Enough digits to tell frames apart, few enough to keep traces stable and readable.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    s += buf;
}

void AppendString(std::string& s, std::string_view v) {
    s += '"';
    for (char c : v) {
        switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    s += buf;
                } else {
                    s += c;
                }
        }
    }
    s += '"';
}

}  // namespace

void SetSink(Sink sink) {
    TheSink() = std::move(sink);
}

bool On() {
    return static_cast<bool>(TheSink());
}

void SetOrigin(double gameTime) {
    g_origin = gameTime;
}

double Origin() {
    return g_origin;
}

Event::Event(std::string_view ev) : on_(On()) {
    if (!on_) return;
    line_.reserve(96);
    line_ = "{\"t\":";
    // Time counts from the origin, or is 0 while no engine is current. Six significant digits
    // still apply afterwards: 12.34567 gives 12.3457, but 123.4567 gives 123.457.
    double t = Engine::HasCurrent() ? Engine::Current().time.time - g_origin : 0;
    // Rounded to a tenth of a millisecond, so float noise of the clock never shows.
    AppendNumber(line_, std::round(t * 1e4) / 1e4);
    line_ += ",\"ev\":";
    AppendString(line_, ev);
}

Event::~Event() {
    if (!on_) return;
    line_ += '}';
    // Looked up again because the sink may have been cleared since construction.
    if (auto& sink = TheSink()) sink(line_);
}

void Event::Key(std::string_view key) {
    line_ += ',';
    AppendString(line_, key);
    line_ += ':';
}

Event& Event::Int(std::string_view key, long long v) {
    if (!on_) return *this;
    Key(key);
    line_ += std::to_string(v);
    return *this;
}

Event& Event::Num(std::string_view key, double v) {
    if (!on_) return *this;
    Key(key);
    AppendNumber(line_, v);
    return *this;
}

Event& Event::Bool(std::string_view key, bool v) {
    if (!on_) return *this;
    Key(key);
    line_ += v ? "true" : "false";
    return *this;
}

Event& Event::Str(std::string_view key, std::string_view v) {
    if (!on_) return *this;
    Key(key);
    AppendString(line_, v);
    return *this;
}

Event& Event::Ints(std::string_view key, std::span<const int> v) {
    if (!on_) return *this;
    Key(key);
    line_ += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) line_ += ',';
        line_ += std::to_string(v[i]);
    }
    line_ += ']';
    return *this;
}

// The lambda holds this, so the recorder must stay at one address while installed. Nested
// recorders must end in reverse order to restore the right sink.
Recorder::Recorder() : previous_(TheSink()) {
    SetSink([this](std::string_view line) { lines.emplace_back(line); });
}

Recorder::~Recorder() {
    SetSink(std::move(previous_));
}

std::vector<std::string> Recorder::Of(std::string_view ev) const {
    std::string needle = "\"ev\":\"";
    needle += ev;
    needle += '"';
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find(needle) != std::string::npos) out.push_back(l);
    return out;
}

double Field(std::string_view line, std::string_view key, double fallback) {
    std::string needle = "\"";
    needle += key;
    needle += "\":";
    std::size_t at = line.find(needle);
    if (at == std::string_view::npos) return fallback;
    std::string rest(line.substr(at + needle.size()));
    char* end = nullptr;
    double v = std::strtod(rest.c_str(), &end);
    // No digits consumed means the value is not a number, such as null, true or a quoted string,
    // so the fallback is returned.
    return end == rest.c_str() ? fallback : v;
}

}  // namespace tira::trace
