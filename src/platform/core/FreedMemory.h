#pragma once

namespace lf {

// Hands memory the heap holds free back to the system. For work a short-lived thread does once:
// the C library keeps what such a thread freed in that thread's own arena, which nothing else
// allocates from, so it stays resident for the rest of the run.
void ReturnFreedMemory();

}  // namespace lf
