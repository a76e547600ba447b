// Parsing JSON text so that every failure names its place, for readers that must say where a
// file went wrong: malformed text, a number too large for a double, a key given twice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tira::json_text {

struct Error {
    enum class Kind { Malformed, Number, Duplicate, Other };
    Kind kind = Kind::Other;
    std::string place;     // JSON pointer of the value ("" for the text as a whole)
    std::string what;      // the problem, without the parser's code number
    std::size_t byte = 0;  // Malformed: where the parser stopped (1-based)
};

// Parses `text` into `out`; false with `error` filled when it cannot.
bool Parse(std::string_view text, nlohmann::json& out, Error& error);

// "a/b" -> "a~1b": one segment of a JSON pointer.
std::string PointerSegment(std::string_view key);

// The parser's message without its "[json.exception.x.n] " prefix.
std::string Words(const nlohmann::json::exception& e);

}  // namespace tira::json_text
