/*
 * Picks the level to measure and makes the headless runtime for the benchmarks that use real level
 * content.
 */
#include "level_bench.h"

#include <stdlib.h>

#include <string>

namespace bench {

int BusiestLevel(const tira::ContenedorTipoBloques& c) {
    if (const char* named = getenv("TIRA_BENCH_LEVEL")) {
        const long n = strtol(named, nullptr, 10);
        // Text that is not a number parses as 0 and is refused like any number out of range.
        return n >= 1 && n <= long(c.niveles.size()) ? int(n) : 0;
    }
    std::size_t best = 0, most = 0;
    for (std::size_t i = 0; i < c.niveles.size(); ++i) {
        const tira::NivelesSo& l = c.niveles[i];
        std::size_t n = l.posicioneses.size() + l.posicionesEnemigos.size() +
                        l.posicionesTanques.size() + l.posicionesObjectos.size();
        // Strictly greater, so the earliest level wins a tie.
        if (n > most) most = n, best = i;
    }
    // Levels count from 1: index 19 is level 20.
    return c.niveles.empty() ? 0 : int(best) + 1;
}

std::unique_ptr<tira::Runtime> HeadlessRuntime(benchmark::State& state) {
    tira::RuntimeOptions o;
    o.memoryPrefs = true;
    std::string err;
    auto rt = tira::Runtime::Create(o, err);
    if (!rt) state.SkipWithError(err.c_str());
    return rt;
}

}  // namespace bench
