#pragma once

#include "LevelStudy.h"

#include <string>
#include <vector>

namespace LevelBot {

/// One level's row of the balance table (a Markdown table row, with its newline).
std::string TableRow(const LevelReport& report);
/// The whole table: its header, the rows in order, and what the columns mean.
std::string Table(const std::vector<std::string>& rows, double health);
/// The best play as a script `pathkeep --headless --level ID --script FILE` replays, with a header
/// the campaign's replay test reads.
std::string BestScript(const LevelReport& report, const PlaySetup& setup);

} // namespace LevelBot
