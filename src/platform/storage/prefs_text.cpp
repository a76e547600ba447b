#include "platform/storage/prefs_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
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
    errno = 0;
    out = std::strtof(copy.c_str(), &end);
    // An overflow, not a written infinity ("inf" reads without ERANGE).
    if (errno == ERANGE && std::isinf(out)) return false;
    return end == copy.c_str() + copy.size();
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Up to four fields split at runs of blanks (a fourth means too many).
std::size_t Fields(std::string_view line, std::string_view (&out)[4]) {
    std::size_t n = 0, i = 0;
    while (i < line.size() && n < 4) {
        while (i < line.size() && Blank(line[i])) ++i;
        if (i == line.size()) break;
        std::size_t start = i;
        while (i < line.size() && !Blank(line[i])) ++i;
        out[n++] = line.substr(start, i - start);
    }
    return n;
}

std::string ParseFields(std::string_view type, std::string_view k, std::string_view value,
                        std::string& key, Value& v) {
    if (!DecodeKey(k, key)) return "the key is not plain text or %XX";
    if (type == "int") {
        if (!ParseInt(value, v.i)) return "expected a whole number that fits an int";
        return {};
    }
    if (type == "float") {
        v.isFloat = true;
        if (!ParseFloat(value, v.f)) return "expected a number that fits a float";
        return {};
    }
    return "the type is neither int nor float";
}

// One line into key and value, or why not. As written, the fields are split at single spaces
// (the empty key is two spaces); a hand edit may put more blanks between them.
std::string ParseLine(std::string_view line, std::string& key, Value& v) {
    std::size_t first = 0, last = line.size();
    while (first < last && Blank(line[first])) ++first;
    while (last > first && Blank(line[last - 1])) --last;
    line = line.substr(first, last - first);
    std::size_t s1 = line.find(' ');
    std::size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
    if (s2 != std::string_view::npos) {
        Value exact;
        if (ParseFields(line.substr(0, s1), line.substr(s1 + 1, s2 - s1 - 1), line.substr(s2 + 1),
                        key, exact)
                .empty()) {
            v = exact;
            return {};
        }
    }
    std::string_view f[4];
    if (Fields(line, f) != 3) return "expected \"int|float KEY VALUE\"";
    return ParseFields(f[0], f[1], f[2], key, v);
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

bool Parse(std::string_view text, Values& out, std::vector<Dropped>* dropped) {
    out.clear();
    if (dropped) dropped->clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool all = true;
    std::size_t start = 0;
    int lineNo = 0;
    std::string key;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        std::size_t first = 0;
        while (first < line.size() && Blank(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;
        Value v;
        std::string why = ParseLine(line, key, v);
        if (why.empty()) {
            out[key] = v;
            continue;
        }
        all = false;
        if (dropped) dropped->push_back({lineNo, std::string(line), why});
    }
    return all;
}

}  // namespace tira::prefs_text
