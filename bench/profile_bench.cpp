#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "menu/ads.h"
#include "platform/storage/datadir.h"
#include "platform/storage/prefs.h"
#include "profile/datos_a_guardar.h"
#include "profile/level_records.h"

using namespace tira;

namespace {

struct BenchDir {
    std::string path = (std::filesystem::temp_directory_path() / "tira-bench-XXXXXX").string();
    BenchDir() { mkdtemp(path.data()); }
    ~BenchDir() { std::filesystem::remove_all(path); }
};

// One Ads.Guardar: encode, write beside, flush to disk, rename.
void BM_SaveGuardar(benchmark::State& state) {
    BenchDir dir;
    paths::SetDataDir(dir.path);
    for (auto _ : state) {
        ++Ads::coins;
        Ads::Guardar();
    }
    Ads::coins = 0;
}
BENCHMARK(BM_SaveGuardar)->Unit(benchmark::kMicrosecond);

void BM_SaveRead(benchmark::State& state) {
    profile::DatosAGuardar d;
    const std::string bytes = profile::WriteDatos(d);
    for (auto _ : state) benchmark::DoNotOptimize(profile::ReadDatos(bytes));
}
BENCHMARK(BM_SaveRead);

// One write of the preferences file with every level's two records stored: what a frame that
// changed a preference pays (at most every Prefs::kWriteGap seconds).
void BM_PrefsWrite(benchmark::State& state) {
    BenchDir dir;
    Prefs prefs(dir.path + "/preferences.txt");
    for (int n = 1; n <= 294; ++n) {
        prefs.SetInt(profile::ScoreKey("Niveles", n, "scorestart"), 40000 + n);
        prefs.SetInt(profile::OpenKey("Niveles", n), 1);
    }
    float v = 0;
    for (auto _ : state) {
        prefs.SetFloat("Musica", v += 0.001f);
        prefs.Flush();
    }
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
