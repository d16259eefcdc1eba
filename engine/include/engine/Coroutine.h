#pragma once

// Routines reach the coroutine library through `Engine::Coro`, whichever header the standard library
// has: libc++ 13 (the WebAssembly toolchain's) offers only <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine {
namespace Coro = std;
} // namespace Engine
#else
#include <experimental/coroutine>
// clang 14 accepts the experimental names but warns at every coroutine that they are going away;
// they are the only ones this library has.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace Engine {
namespace Coro = std::experimental;
} // namespace Engine
#endif
