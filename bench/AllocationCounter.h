// Counts every heap allocation of a benchmark program: operator new and delete are replaced by
// malloc and free. Include it in one file of a program only.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// The compiler cannot see that the replaced new and delete match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<long> allocations{0};
}  // namespace bench

void* operator new(std::size_t n) {
    ++bench::allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
