#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

#include <cstddef>

namespace Engine::Detail {

// The tick's walks over components and routines read many scattered objects once each. Each object is
// fetched a few turns ahead of its own, and what it points to nearer its turn, once its own lines have
// come, so the walk seldom waits on memory.

constexpr size_t CacheLine = 64;
// A component's lines a call reads: its base and the first fields of its own.
constexpr size_t ComponentBytes = 3 * CacheLine;

// Every line from the one `at` lies in to the one its last byte lies in: objects seldom start on a line,
// and a step of a line moves to the next one whatever the start.
inline void Prefetch(const void* at, size_t bytes) {
    const char* p = static_cast<const char*>(at);
    for (size_t line = 0; line < bytes; line += CacheLine)
        __builtin_prefetch(p + line);
    __builtin_prefetch(p + bytes - 1);
}

// The transform a call on `c` reads; its parent's comes a step later, as `c`'s transform must be in by then.
inline void PrefetchTransform(const Component& c) { Prefetch(&c.GetTransform(), sizeof(Transform)); }
inline void PrefetchParent(const Component& c) {
    if (const Transform* parent = c.GetTransform().GetParent()) Prefetch(parent, sizeof(Transform));
}

} // namespace Engine::Detail
