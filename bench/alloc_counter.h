// Counts heap allocations made through operator new, for the zero-allocation figures.
#pragma once

#include <cstdint>

namespace bench {
uint64_t Allocations();
}
