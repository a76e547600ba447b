#include "storage/prefs_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace tira::prefs_text {
namespace {

constexpr std::string_view kHeader =
    "# Tirachinas preferences: one \"int KEY VALUE\" or \"float KEY VALUE\" a line.\n";

// Keys are written with spaces, '%', '#' and anything not plain ASCII as %XX, so every line
// splits at its two spaces whatever the key holds.
bool Plain(unsigned char c) {
    return c > 0x20 && c < 0x7F && c != '%' && c != '#';
}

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
            if (!Plain(uint8_t(s[i]))) return false;
            out.push_back(s[i]);
            continue;
        }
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
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    // strtof would skip leading blanks and read past a field; give it the field alone.
    if (s.empty() || s.size() > 64 || !Plain(uint8_t(s[0]))) return false;
    std::string copy(s);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

}  // namespace

bool Value::operator==(const Value& o) const {
    if (isFloat != o.isFloat) return false;
    if (!isFloat) return i == o.i;
    return f == o.f || (f != f && o.f != o.f);
}

std::string Format(const Values& values) {
    std::string out(kHeader);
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

bool Parse(std::string_view text, Values& out, std::string* why) {
    out.clear();
    std::size_t start = 0;
    int lineNo = 0;
    std::string key;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        std::size_t s1 = line.find(' ');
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

}  // namespace tira::prefs_text
