// Every test program runs without a display or a sound card, whatever the shell says; set before
// any test (or SDL) starts. A value given explicitly in the environment wins.
#include <cstdlib>

namespace {
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
