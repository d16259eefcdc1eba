#include "CommandLine.h"

#include "engine/World.h"

#include <cstdio>

int main(int argc, char** argv) {
    App::ParseResult parsed = App::ParseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "pathkeep: %s\n%s", parsed.error.c_str(), App::Usage().c_str());
        return 2;
    }
    Engine::World world;
    world.Run(parsed.options.ticks.value_or(1));
    return 0;
}
