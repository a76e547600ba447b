// The game binary that ctest names, and the small helpers of the tests that run it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tira::testutil {

inline const std::string kAssets = std::string(TIRA_SOURCE_DIR) + "/assets";

inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json();
    return nlohmann::json::parse(in, nullptr, false);
}

inline std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// The level files that container.json lists, in order.
inline std::vector<std::string> LevelFiles() {
    std::vector<std::string> files;
    nlohmann::json c = ReadJson(kAssets + "/container.json");
    if (c.is_object())
        for (const nlohmann::json& n : c["niveles"]) files.push_back(n.get<std::string>());
    return files;
}

// TIRA_BINARY when ctest sets it, else the one built beside the tests.
inline std::string GameBinary() {
    if (const char* bin = std::getenv("TIRA_BINARY")) return bin;
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path bin = self.parent_path() / "tirachinas";
    return std::filesystem::is_regular_file(bin, ec) ? bin.string() : std::string();
}

}  // namespace tira::testutil
