// Synthesises every sound and music loop the game plays into the build's asset folder, so no
// recorded audio lives in the repository. The output depends on nothing but this code.
#include "Effects.h"
#include "Music.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth ASSET_DIR\n");
        return 2;
    }
    try {
        Synth::WriteEffects(argv[1]);
        Synth::WriteMusic(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
