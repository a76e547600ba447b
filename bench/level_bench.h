// What the benchmarks of the real level content share.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "scenes/runtime.h"

namespace bench {

// The shipped level with the most placed things (blocks, enemies, tanks, objects).
int BusiestLevel(const tira::ContenedorTipoBloques& c);

// A headless runtime on the shipped content with its preferences in memory; null, with the
// benchmark skipped, when it cannot be made.
std::unique_ptr<tira::Runtime> HeadlessRuntime(benchmark::State& state);

}  // namespace bench
