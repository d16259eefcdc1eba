#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine::Detail {

// Memory for the scene's many small objects: game objects, components and routine frames.
//
// A level's tick walks thousands of them, a few lines of each. Taken from the general heap they lie on as
// many pages, and with thousands of enemies the walk spends much of its time on missed page translations.
// Here blocks are cut in turn from 2 MB chunks the system is asked to back with huge pages, so the objects
// made together (one enemy's) lie together and a whole crowd lies on a few pages.
//
// Freed blocks wait, per size and per thread, for the next block of that size; chunks are kept for the
// process's life, so a block freed during shutdown is still fine. Under AddressSanitizer every block is its
// own heap allocation, so a block used after it was freed is still caught.
namespace BlockHeap {

/// Whether blocks come from the chunks at all (not under AddressSanitizer).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool Pooled = false;
#else
inline constexpr bool Pooled = true;
#endif
#else
inline constexpr bool Pooled = true;
#endif

/// Blocks up to this size come from the chunks; larger ones are the heap's own.
inline constexpr std::size_t LargestBlock = 4096;

/// What a block holds; each kind has chunks and waiting blocks of its own.
enum class Kind : uint8_t { SceneObject, RoutineFrame };

/// A block of `size` bytes for `kind`, aligned for any object.
void* Take(Kind kind, std::size_t size);
/// Gives back a block `Take` returned for the same kind and size.
void Give(Kind kind, void* block, std::size_t size) noexcept;

} // namespace BlockHeap
} // namespace Engine::Detail
