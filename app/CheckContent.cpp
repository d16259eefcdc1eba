/*
 * Sets the asset root, runs the content check on it once and turns the report into lines on
 * standard output and an exit status, with no window or session opened.
 */
#include "CheckContent.h"

#include "content/ContentCheck.h"

#include "engine/Application.h"
#include "engine/Assets.h"

#include <cstdio>

namespace App {

int CheckContent(const Options& options) {
    Engine::Assets::SetRoot(options.assets.value_or(Engine::Application::DefaultAssetDir()));
    const TD::Game::Content::ContentReport report = TD::Game::Content::ContentCheck::Run();
    for (const auto& problem : report.problems)
        std::printf("%s\n", problem.Line().c_str());
    if (!report.problems.empty()) {
        // One problem prints "1 content problem", two print "2 content problems".
        std::printf("%zu content problem%s\n", report.problems.size(),
                    report.problems.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("content ok: %zu levels, %zu roads, %zu enemy kinds\n", report.levels, report.roads,
                report.enemyKinds);
    return 0;
}

} // namespace App
