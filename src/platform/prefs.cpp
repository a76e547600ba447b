/*
 * Keeps int and float preferences in a sorted-out text form on disk and in a key-value map in
 * memory. Opening a store loads the whole file at once; after that, reads and writes touch only
 * the map, and a change merely marks the store dirty until EndFrame, Flush or the destructor
 * writes the file again in full. Format and Parse are inverses and must change together, as must
 * AppendKey and DecodeKey below them. Every store registers itself in a shared list, whose newest
 * living member is what Current returns.
 */
#include "platform/prefs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/datadir.h"
#include "platform/files.h"
#include "platform/log.h"

namespace tira {
namespace {

// Holds plain pointers in order of construction and owns none of them. Being a static inside a
// function, the list exists as soon as the first store needs it, even one built before main.
std::vector<Prefs*>& Live() {
    static std::vector<Prefs*> live;
    return live;
}

// Must begin with '#', because Parse skips such lines; otherwise the store could not read back its
// own output.
constexpr std::string_view kHeader =
    "# Tirachinas preferences: one \"int KEY VALUE\" or \"float KEY VALUE\" a line.\n";

// Keys are written with spaces, '%', '#' and anything not plain ASCII as %XX, so every line
// splits at its two spaces whatever the key holds.
bool Plain(unsigned char c) {
    return c > 0x20 && c < 0x7F && c != '%' && c != '#';
}

// Works on bytes, not characters: a space, 0x20, splits into 2 and 0 and becomes "%20", so "a b"
// is written "a%20b".
void AppendKey(std::string& out, std::string_view key) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : key) {
        if (Plain(c)) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
}

// Accepts lower-case digits too, although AppendKey writes upper case. -1 marks a character that
// is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool DecodeKey(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            // A raw byte that AppendKey would have escaped means the line was not written by
            // Format, so the key is refused.
            if (!Plain(uint8_t(s[i]))) return false;
            out.push_back(s[i]);
            continue;
        }
        // Both digits must lie inside the field: in "%41" i is 0 and 2 is still below the size 3,
        // while "%4" is refused.
        if (i + 2 >= s.size()) return false;
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(char(hi * 16 + lo));
        i += 2;
    }
    return true;
}

bool ParseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check refuses trailing text such as "7x", and ec refuses numbers that do not fit an
    // int.
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    // strtof would skip leading blanks and read past a field; give it the field alone.
    if (s.empty() || s.size() > 64 || !Plain(uint8_t(s[0]))) return false;
    // strtof needs a terminating zero, which a view into the file text does not have.
    std::string copy(s);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

}  // namespace

bool Prefs::Value::operator==(const Value& o) const {
    if (isFloat != o.isFloat) return false;
    if (!isFloat) return i == o.i;
    // Two NaNs count as equal here, so setting NaN again does not make the store dirty.
    return f == o.f || (f != f && o.f != o.f);
}

// A store without a path lives in memory only: Flush has nowhere to write and reports success.
Prefs::Prefs() {
    Live().push_back(this);
}

Prefs::Prefs(std::string path) : path_(std::move(path)) {
    Live().push_back(this);
    Load();
}

Prefs::~Prefs() {
    // Writes pending changes while the values still exist, then unregisters. The store is searched
    // for by address because stores may be destroyed in another order than they were built.
    Flush();
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Prefs& Prefs::Current() {
    // A store opened after the fallback goes behind it in the list and takes over; when that store
    // is destroyed, the fallback is current again.
    if (!Live().empty()) return *Live().back();
    static Prefs* fallback = [] {
        log::Warn("no preferences store was opened; keeping preferences in memory only");
        return new Prefs();  // registers itself; lives to the end of the program
    }();
    return *fallback;
}

std::string Prefs::DefaultPath() {
    return paths::DataDir() + "/preferences.txt";
}

int Prefs::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    // A key stored as the other type reads as 0, just like an absent key; HasKey tells only
    // whether the key exists under either type.
    return it != values_.end() && !it->second.isFloat ? it->second.i : 0;
}

float Prefs::GetFloat(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isFloat ? it->second.f : 0.0f;
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    Value v;
    v.i = value;
    Set(key, v);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Value v;
    v.isFloat = true;
    v.f = value;
    Set(key, v);
}

// The type is part of the value, so SetInt on a key that held a float replaces it and counts as a
// change.
void Prefs::Set(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == v) return;
        it->second = v;
    } else {
        values_.emplace(std::string(key), v);
    }
    dirty_ = true;
    // A new change allows EndFrame one more attempt after a failed write.
    retryBlocked_ = false;
}

bool Prefs::Flush() {
    if (!dirty_ || path_.empty()) {
        dirty_ = false;
        return true;
    }
    std::string error;
    if (!files::WriteFileAtomic(path_, Format(values_), &error)) {
        // Logged once per run of failures; the values stay in memory and go out with the
        // next write that works.
        if (!retryBlocked_)
            log::Error("cannot write the preferences to %s (%s); keeping them in memory",
                       path_.c_str(), error.c_str());
        retryBlocked_ = true;
        return false;
    }
    dirty_ = false;
    retryBlocked_ = false;
    return true;
}

void Prefs::EndFrame() {
    // After a failure this waits for the next change instead of trying the disk on every frame. A
    // direct call to Flush still tries.
    if (dirty_ && !retryBlocked_) Flush();
}

void Prefs::Load() {
    std::string text;
    files::ReadResult r = files::ReadFile(path_, text);
    // No file yet is the normal first start: the map stays empty and nothing is logged.
    if (r.status == files::ReadStatus::Missing) return;
    std::string why = r.error;
    if (r.status == files::ReadStatus::Ok && Parse(text, values_, &why)) return;
    // The damaged file is moved aside so that the next write does not replace what it held.
    values_.clear();
    std::string error;
    std::string aside = files::MoveAside(path_, &error);
    if (!aside.empty())
        log::Error(
            "the preferences file %s cannot be read (%s); moved it to %s and starting "
            "with none",
            path_.c_str(), why.c_str(), aside.c_str());
    else
        log::Error(
            "the preferences file %s cannot be read (%s) nor moved aside (%s); starting "
            "with none",
            path_.c_str(), why.c_str(), error.c_str());
}

std::string Prefs::Format(const Values& values) {
    std::string out(kHeader);
    // The longest number fits easily: sign, nine digits, point, exponent, blank and newline stay
    // under 20 characters.
    char num[32];
    for (const auto& [key, v] : values) {
        out += v.isFloat ? "float " : "int ";
        AppendKey(out, key);
        // Nine significant digits give back the same float.
        if (v.isFloat)
            std::snprintf(num, sizeof num, " %.9g\n", double(v.f));
        else
            std::snprintf(num, sizeof num, " %d\n", v.i);
        out += num;
    }
    return out;
}

// All or nothing: one bad line empties the result and returns false. If a key occurs twice, the
// later line wins.
bool Prefs::Parse(std::string_view text, Values& out, std::string* why) {
    out.clear();
    std::size_t start = 0;
    int lineNo = 0;
    std::string key;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline; start then moves past the end and stops the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        std::size_t s1 = line.find(' ');
        // For "int volume 7", s1 is 3 and s2 is 10, so the key is the 6 characters from 4 and the
        // value starts at 11. An empty key gives two adjacent spaces and still parses.
        std::size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
        Value v;
        bool ok = s2 != std::string_view::npos;
        if (ok) {
            std::string_view type = line.substr(0, s1);
            std::string_view value = line.substr(s2 + 1);
            ok = DecodeKey(line.substr(s1 + 1, s2 - s1 - 1), key);
            if (ok && type == "int") {
                ok = ParseInt(value, v.i);
            } else if (ok && type == "float") {
                v.isFloat = true;
                ok = ParseFloat(value, v.f);
            } else {
                ok = false;
            }
        }
        if (!ok) {
            if (why) *why = "line " + std::to_string(lineNo) + " is not \"int|float KEY VALUE\"";
            out.clear();
            return false;
        }
        out[key] = v;
    }
    return true;
}

}  // namespace tira
