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

// The blocks of one kind on one thread: those given back, by size class, and the chunk being cut.
struct Blocks {
    std::array<FreeBlock*, Classes> waiting;
    char* chunkAt;
    char* chunkEnd;
};

// Plain data, so the lists outlive every object of the thread.
thread_local std::array<Blocks, 2> blocksByKind{};

Blocks& Of(Kind kind) { return blocksByKind[static_cast<std::size_t>(kind)]; }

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

void* Take(Kind kind, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!Pooled || c >= Classes) return ::operator new(size);
    Blocks& blocks = Of(kind);
    if (FreeBlock* block = blocks.waiting[c]) {
        blocks.waiting[c] = block->next;
        return block;
    }
    const std::size_t bytes = (c + 1) * Granule;
    // The rest of a chunk too short for the block is left unused: at most a largest block's worth.
    if (static_cast<std::size_t>(blocks.chunkEnd - blocks.chunkAt) < bytes) {
        blocks.chunkAt = NewChunk();
        blocks.chunkEnd = blocks.chunkAt + ChunkBytes;
    }
    void* block = blocks.chunkAt;
    blocks.chunkAt += bytes;
    return block;
}

void Give(Kind kind, void* block, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!Pooled || c >= Classes) {
        ::operator delete(block);
        return;
    }
    Blocks& blocks = Of(kind);
    blocks.waiting[c] = ::new (block) FreeBlock{blocks.waiting[c]};
}

} // namespace Engine::Detail::BlockHeap
