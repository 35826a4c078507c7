// Counts the heap allocations each thread makes (operator new, replaced for the sdl tests'
// program), so that a test can tell what a frame on the main thread allocates.
#pragma once

namespace tessera_test {

// Allocations made so far by the calling thread.
long thread_allocations();

}  // namespace tessera_test
