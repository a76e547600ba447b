// The benchmarks' main: HOME is a fresh folder of the run, so nothing measured reads or
// writes the user's own data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/datadir.h"

int main(int argc, char** argv) {
    std::string home = (std::filesystem::temp_directory_path() / "tira-bench-XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    tira::paths::SetDataDir(home + "/data");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return 0;
}
