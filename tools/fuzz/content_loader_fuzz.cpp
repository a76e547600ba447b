// Any text as one of the content's JSON files (the first byte picks which), the shipped files
// for the rest: the loader gives content or a message naming the file; it never crashes.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/load.h"

namespace {

const std::string kDir = std::string(TIRA_SOURCE_DIR) + "/assets";
const char* const kTargets[] = {"frames.json",     "catalogue.json",  "container.json",
                                "levels/001.json", "levels/025.json", "levels/043.json"};
// Three levels instead of all: a load costs a tenth, and the rules across levels still hold.
const char* const kLevels = R"(["levels/001.json", "levels/025.json", "levels/043.json"])";

// The shipped files, each read from the disk once.
bool Shipped(const std::string& name, std::string& text) {
    static std::map<std::string, std::string> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::ifstream in(kDir + "/" + name, std::ios::binary);
        if (!in) return false;
        std::stringstream s;
        s << in.rdbuf();
        std::string t = s.str();
        if (name == "container.json") {
            nlohmann::json j = nlohmann::json::parse(t);
            j["niveles"] = nlohmann::json::parse(kLevels);
            t = j.dump(1);
        }
        it = cache.emplace(name, std::move(t)).first;
    }
    text = it->second;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string target = kTargets[data[0] % std::size(kTargets)];
    const std::string fuzzed(reinterpret_cast<const char*>(data + 1), size - 1);
    tira::content::FileSource source = [&](const std::string& name, std::string& text) {
        if (name != target) return Shipped(name, text);
        text = fuzzed;
        return true;
    };
    tira::content::LoadResult r = tira::content::LoadContent(kDir, nullptr, source);
    if (!r && r.error.rfind(kDir + "/", 0) != 0) std::abort();  // every failure names its file
    return 0;
}
