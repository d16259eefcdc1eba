#include "BlockHeap.h"

#include <array>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Engine::Detail::BlockHeap {
namespace {

constexpr std::size_t Granule = alignof(std::max_align_t);
constexpr std::size_t Classes = LargestBlock / Granule;
constexpr std::size_t ChunkBytes = std::size_t{2} << 20;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so the lists outlive every object of the thread.
thread_local std::array<FreeBlock*, Classes> freeBlocks{};
thread_local char* chunkAt = nullptr;
thread_local char* chunkEnd = nullptr;

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Granule; }

char* NewChunk() {
    char* chunk = static_cast<char*>(::operator new (ChunkBytes, std::align_val_t{ChunkBytes}));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a hint: where the system has no huge pages to give, the chunk keeps its small ones.
    madvise(chunk, ChunkBytes, MADV_HUGEPAGE);
#endif
    return chunk;
}

} // namespace

void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!Pooled || c >= Classes) return ::operator new(size);
    if (FreeBlock* block = freeBlocks[c]) {
        freeBlocks[c] = block->next;
        return block;
    }
    const std::size_t bytes = (c + 1) * Granule;
    // The rest of a chunk too short for the block is left unused: at most a largest block's worth.
    if (static_cast<std::size_t>(chunkEnd - chunkAt) < bytes) {
        chunkAt = NewChunk();
        chunkEnd = chunkAt + ChunkBytes;
    }
    void* block = chunkAt;
    chunkAt += bytes;
    return block;
}

void Give(void* block, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!Pooled || c >= Classes) {
        ::operator delete(block);
        return;
    }
    freeBlocks[c] = ::new (block) FreeBlock{freeBlocks[c]};
}

} // namespace Engine::Detail::BlockHeap
