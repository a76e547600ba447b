// The preferences file's text: one "int KEY VALUE" or "float KEY VALUE" a line.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tira::prefs_text {

struct Value {
    bool isFloat = false;
    int i = 0;
    float f = 0;
    bool operator==(const Value& o) const;  // NaN equals NaN: what was stored comes back
};
using Values = std::map<std::string, Value, std::less<>>;

std::string Format(const Values& values);
// Fails on any line it cannot take, with `why` naming the line; `out` is then empty.
bool Parse(std::string_view text, Values& out, std::string* why = nullptr);

}  // namespace tira::prefs_text
