// The preferences file's text: one "int KEY VALUE" or "float KEY VALUE" a line.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tira::prefs_text {

struct Value {
    bool isFloat = false;
    int i = 0;
    float f = 0;
    bool operator==(const Value& o) const;  // NaN equals NaN: what was stored comes back
};
using Values = std::map<std::string, Value, std::less<>>;

std::string Format(const Values& values);

// A line that Parse left out: its number (1-based), its text and why.
struct Dropped {
    int line = 0;
    std::string text;
    std::string why;
};

// Takes every line it can read into `out` (a later line of a key wins) and lists the others
// in `dropped`. A UTF-8 byte-order mark, CRLF line ends and spaces or tabs around and between
// the fields are fine. True when no line was dropped.
bool Parse(std::string_view text, Values& out, std::vector<Dropped>* dropped = nullptr);

}  // namespace tira::prefs_text
