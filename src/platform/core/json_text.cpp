/*
 * Wraps the JSON parser so that a failure comes with a kind and a place. A callback follows the
 * parse and keeps a stack of the open containers, from which the pointer to the current value is
 * built when something goes wrong. Exceptions become an Error and a false return, and repeated
 * keys, which the parser itself accepts, are noted on the way and reported at the end.
 */
#include "platform/core/json_text.h"

#include <set>
#include <vector>

namespace tira::json_text {

using json = nlohmann::json;

// Works character by character, so the tilde of an escape is not escaped again: "a~/b" becomes
// "a~0~1b".
std::string PointerSegment(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string Words(const json::exception& e) {
    std::string what = e.what();
    if (auto p = what.find("] "); what.rfind("[json.exception.", 0) == 0 && p != std::string::npos)
        what = what.substr(p + 2);
    return what;
}

bool Parse(std::string_view text, json& out, Error& error) {
    // The parser reports a place only for malformed text; the path of open containers gives
    // it for the rest.
    struct Level {
        bool array;
        // Stays at -1 until the first element arrives, so it is the index of the latest element
        // seen.
        long index = -1;
        std::string key;
        std::set<std::string, std::less<>> keys;
    };
    std::vector<Level> stack;
    std::string duplicate;
    bool haveDuplicate = false;
    // With next set, the innermost index counts one further. For {"a": [1, 1e999]} the failing
    // number has had no event, so the index is still 0 and the result is "/a/1".
    auto where = [&](bool next) {
        std::string p;
        for (std::size_t i = 0; i < stack.size(); ++i) {
            const Level& l = stack[i];
            long index = l.index + (next && i + 1 == stack.size() ? 1 : 0);
            p += '/';
            p += l.array ? std::to_string(index) : PointerSegment(l.key);
        }
        return p;
    };
    json::parser_callback_t watch = [&](int, json::parse_event_t ev, json& parsed) {
        using E = json::parse_event_t;
        // Must come before the pushes below: a container that opens is itself an element of its
        // parent, which is still on top of the stack here.
        if ((ev == E::object_start || ev == E::array_start || ev == E::value) && !stack.empty() &&
            stack.back().array)
            ++stack.back().index;
        if (ev == E::object_start) stack.push_back(Level{false, -1, {}, {}});
        if (ev == E::array_start) stack.push_back(Level{true, -1, {}, {}});
        if ((ev == E::object_end || ev == E::array_end) && !stack.empty()) stack.pop_back();
        if (ev == E::key && !stack.empty() && parsed.is_string()) {
            const std::string& k = parsed.get_ref<const std::string&>();
            stack.back().key = k;
            // The key set belongs to one object, so the same key in a nested or sibling object is
            // no duplicate. The first repeat is the one kept.
            if (!stack.back().keys.insert(k).second && !haveDuplicate) {
                duplicate = where(false);
                haveDuplicate = true;
            }
        }
        return true;
    };
    try {
        // If parsing throws, the assignment does not happen and out keeps its old value. After a
        // duplicate key out has been replaced, although the result is false.
        out = json::parse(text.begin(), text.end(), watch);
    } catch (const json::parse_error& e) {
        error = {Error::Kind::Malformed, "", Words(e), e.byte};
        return false;
    } catch (const json::out_of_range& e) {
        // The lexer throws before the value's event: the value is the next one in an array.
        error = {Error::Kind::Number, where(true),
                 "expected a number that fits a double (" + Words(e) + ")", 0};
        return false;
    } catch (const json::exception& e) {
        error = {Error::Kind::Other, where(true), Words(e), 0};
        return false;
    }
    if (haveDuplicate) {
        error = {Error::Kind::Duplicate, duplicate,
                 "expected each field once, but it is given twice", 0};
        return false;
    }
    return true;
}

}  // namespace tira::json_text
