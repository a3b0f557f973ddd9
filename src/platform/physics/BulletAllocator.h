#pragma once
#include <cstddef>

namespace lf {

// Bullet's heap. Pair caches, contact manifolds, collision algorithms and broadphase nodes come
// and go as bodies meet and part; their blocks are kept on free lists of a few sizes and handed
// out again, so steady play never reaches the system heap for them. Blocks larger than the
// biggest size, and blocks Bullet took before the pool was installed, go to the system heap as
// before. Memory the pool takes is kept for reuse until the program ends.
class BulletAllocator {
public:
    // Idempotent; the physics components call it before they make Bullet objects.
    static void Install();

    struct Stats {
        long allocations = 0;        // every block Bullet asked for since the pool was installed
        long systemAllocations = 0;  // chunks and large blocks taken from the system heap
        long blocksInUse = 0;        // pool blocks handed out and not yet returned
        size_t reservedBytes = 0;    // held in chunks, used or free
    };
    static Stats Counters();
};

}  // namespace lf
