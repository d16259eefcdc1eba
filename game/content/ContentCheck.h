#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace TD::Game::Content {

/// One thing wrong with the content: the file as configs name files ("Configs/LevelsConfig"), the field
/// inside it (empty for the file as a whole) and what is wrong.
struct ContentProblem final {
    std::string file;
    std::string field;
    std::string reason;

    /// "config <file>, field <field>: <reason>", the form of every config error.
    std::string Line() const;
};

/// What a check of the content found.
struct ContentReport final {
    /// Every problem, file by file; empty when the content is sound.
    std::vector<ContentProblem> problems;
    // What was read.
    size_t levels = 0, roads = 0, enemyKinds = 0;
};

/// Reads every config, road and map file under the asset root and checks them against each other, the
/// templates and the art: what `pathkeep --check-content` reports.
class ContentCheck final {
public:
    ContentCheck() = delete;

    /// Throws nothing for bad content: a file that cannot be read at all is one problem, and the checks that
    /// need it are skipped.
    static ContentReport Run();
};

} // namespace TD::Game::Content
