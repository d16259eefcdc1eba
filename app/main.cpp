/*
 * Parses the command line and runs one action: help comes before version, version before the
 * content check, and that before the game. A bad flag exits with 2 even when --help is given too.
 */
#include "CheckContent.h"
#include "CommandLine.h"
#include "GameApp.h"

#include "engine/Application.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    App::ParseResult parsed = App::ParseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "pathkeep: %s\n%s", parsed.error.c_str(), App::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(App::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("pathkeep %s\n", std::string(Engine::Application::Version()).c_str());
        return 0;
    }
    if (parsed.options.checkContent) return App::CheckContent(parsed.options);
    return App::RunGame(parsed.options);
}
