/*
 * Serves Bullet's allocations from a mutex-guarded pool of size classes. A small request pops a
 * block off its class's free list, which Grow refills by carving up a chunk from malloc; a larger
 * one goes straight to malloc. Blocks carry no header, so Free looks the address up in the sorted
 * chunk list to learn the block's class, or that it came from malloc.
 */
#include "platform/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace lf {
namespace {

// Bullet asks for its size plus room to align, so the classes sit a little above the sizes of
// its usual objects and arrays.
constexpr std::array<size_t, 16> kClassSizes = {48,  64,   96,   128,  192,  256,  384,  512,
                                                768, 1024, 1536, 2048, 3072, 4096, 6144, 8192};
// One chunk serves one class: 1365 blocks of 48 bytes, or 8 of 8192.
constexpr size_t kChunkBytes = 64 * 1024;

// The link sits in the first bytes of the free block itself, so the lists need no memory of their
// own and a class can't be smaller than a pointer.
struct FreeBlock {
    FreeBlock* next;
};

// A half-open address range, with the index into kClassSizes it was carved for.
struct Chunk {
    uintptr_t begin, end;
    int sizeClass;
};

class Pool {
public:
    void* Allocate(size_t size) {
        // Picks the smallest class that fits: 100 bytes take a 128 block, 8192 fits the last
        // class, and 8193 finds none and goes to malloc.
        const auto it = std::lower_bound(kClassSizes.begin(), kClassSizes.end(), size);
        std::lock_guard<std::mutex> lock(mutex);
        ++stats.allocations;
        if (it == kClassSizes.end()) {
            ++stats.systemAllocations;
            return std::malloc(size);
        }
        const int c = static_cast<int>(it - kClassSizes.begin());
        if (!freeLists[c] && !Grow(c)) return nullptr;
        FreeBlock* b = freeLists[c];
        // Must come before b->next is read, since the link lies inside the poisoned block.
        ASAN_UNPOISON_MEMORY_REGION(b, kClassSizes[static_cast<size_t>(c)]);
        freeLists[c] = b->next;
        // Large blocks returned earlier without being counted, and Free leaves before its
        // decrement for them, so the two stay balanced.
        ++stats.blocksInUse;
        return b;
    }

    void Free(void* p) {
        if (!p) return;
        std::lock_guard<std::mutex> lock(mutex);
        const Chunk* chunk = Find(reinterpret_cast<uintptr_t>(p));
        if (!chunk) {
            // A large block, or one from before the pool: both came from malloc.
            std::free(p);
            return;
        }
        auto* b = static_cast<FreeBlock*>(p);
        // The link overwrites the start of the old contents and has to be written before the block
        // is poisoned.
        b->next = freeLists[chunk->sizeClass];
        freeLists[chunk->sizeClass] = b;
        // Under the address sanitizer a block on the free list still counts as freed.
        ASAN_POISON_MEMORY_REGION(b, kClassSizes[static_cast<size_t>(chunk->sizeClass)]);
        --stats.blocksInUse;
    }

    BulletAllocator::Stats Counters() {
        std::lock_guard<std::mutex> lock(mutex);
        return stats;
    }

private:
    bool Grow(int c) {
        auto* bytes = static_cast<char*>(std::malloc(kChunkBytes));
        if (!bytes) return false;
        ++stats.systemAllocations;
        stats.reservedBytes += kChunkBytes;
        const Chunk chunk{reinterpret_cast<uintptr_t>(bytes),
                          reinterpret_cast<uintptr_t>(bytes) + kChunkBytes, c};
        // Inserting in address order keeps the list fit for the binary search in Find.
        chunks.insert(std::upper_bound(chunks.begin(), chunks.end(), chunk,
                                       [](const Chunk& a, const Chunk& b) { return a.begin < b.begin; }),
                      chunk);
        const size_t size = kClassSizes[static_cast<size_t>(c)];
        // The condition drops a tail too short for a whole block: 16 bytes are left over in the
        // 48-byte class.
        for (size_t off = 0; off + size <= kChunkBytes; off += size) {
            auto* b = reinterpret_cast<FreeBlock*>(bytes + off);
            b->next = freeLists[c];
            freeLists[c] = b;
            ASAN_POISON_MEMORY_REGION(b, size);
        }
        return true;
    }

    const Chunk* Find(uintptr_t p) const {
        // Finds the first chunk that starts above p. Chunks don't overlap, so only the one before
        // it can hold p, and p must still lie below its end.
        auto it = std::upper_bound(chunks.begin(), chunks.end(), p,
                                   [](uintptr_t v, const Chunk& ch) { return v < ch.begin; });
        if (it == chunks.begin()) return nullptr;
        --it;
        return p < it->end ? &*it : nullptr;
    }

    std::mutex mutex;
    std::array<FreeBlock*, kClassSizes.size()> freeLists{};
    std::vector<Chunk> chunks;  // by address
    BulletAllocator::Stats stats;
};

// Never destroyed: Bullet objects in static storage may be freed after main returns.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

void* PoolAllocate(size_t size) {
    return ThePool().Allocate(size);
}

void PoolFree(void* p) {
    ThePool().Free(p);
}

}  // namespace

void BulletAllocator::Install() {
    // The static initialiser runs once even when several threads arrive together, so repeated
    // calls cost little and set the hooks a single time.
    static const bool installed = [] {
        ThePool();
        btAlignedAllocSetCustom(PoolAllocate, PoolFree);
        return true;
    }();
    (void)installed;
}

BulletAllocator::Stats BulletAllocator::Counters() {
    return ThePool().Counters();
}

}  // namespace lf
