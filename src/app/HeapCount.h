// The program's count of heap allocations (every operator new), read by the frame log.
#pragma once

// Allocations made since the program started, on every thread.
long heap_allocations();
