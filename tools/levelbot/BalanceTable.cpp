/*
 * Turns level reports into text: Markdown rows, the table around them, and the best play as a
 * script with a commented header. TableRow and Table each spell out the same columns, eight fixed
 * ones, then those of NaiveColumns, then seven more, so a column added to one must be added to the
 * other in the same position. Rows are made apart from the table and handed in as finished
 * strings. A cell without a value shows a dash.
 */
#include "BalanceTable.h"

#include <cstdio>

namespace LevelBot {
namespace {

// The naive strategies have fixed columns, so rows made by different processes line up.
std::vector<std::string> NaiveColumns() {
    // These names are both the column titles and the keys TableRow looks strategies up by, so they
    // must equal Strategy::name letter for letter; a strategy named otherwise leaves its column at
    // a dash. A new member of TowerType adds its own column.
    std::vector<std::string> names = {"cheapest"};
    for (const auto& member : Core::Configs::EnumMembers<TowerType>::members)
        names.push_back(std::string("only ") + member.name);
    names.push_back("no upgrades");
    names.push_back("waves at once");
    return names;
}

// A win with 3 stars and 120 lives reads "3★ 120". An end that is neither a win nor a loss,
// Stopped included, reads "stalled".
std::string Outcome(const PlayResult& result) {
    if (result.Won()) return std::to_string(result.Stars()) + "★ " + std::to_string(result.lives);
    return result.end == PlayResult::End::Lost ? "lost" : "stalled";
}

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut off.
std::string Fixed(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::string TableRow(const LevelReport& report) {
    const PlayResult& best = report.best.result;
    // The second cell knows only won and lost, so a best play that ended in some other way also
    // reads lost here. The share is guarded against an income of 0; 50 coins left of an income of
    // 150 give "33 %".
    std::string row = "| " + report.levelId + " | " + (best.Won() ? "won" : "lost") + " | " +
                      std::to_string(best.Stars()) + " | " + std::to_string(best.lives) + " | " +
                      std::to_string(best.coins) + " | " + std::to_string(best.spent) + " | " +
                      std::to_string(report.income) + " | " +
                      (report.income > 0 ? Fixed(100.0 * best.coins / report.income, "%.0f %%") : "–") + " |";
    for (const std::string& column : NaiveColumns()) {
        // The dash stays when this report has no strategy of that name. The search doesn't stop at
        // a match, so of two with the same name the later one would show.
        std::string cell = "–";
        for (const Strategy& strategy : report.naive)
            if (strategy.name == column) cell = Outcome(strategy.result);
        row += " " + cell + " |";
    }
    // The share stays an unreduced fraction, such as 2/8, so that the reader sees how many builds
    // it rests on.
    const std::string share = report.randomBuilds == 0 ? "–"
                                                       : std::to_string(report.randomThreeStars) + "/" +
                                                             std::to_string(report.randomBuilds);
    // Both optional figures are tested for presence, not for size: an empty one gives a dash, and
    // a multiplier of 1.5 gives "×1.50". The closing newline is part of the row because Table
    // joins rows without adding any.
    row += " " + share + " | " +
           (report.cheapestThreeStars ? std::to_string(*report.cheapestThreeStars) : "–") + " | " +
           (report.maxHealth ? Fixed(*report.maxHealth, "×%.2f") : "–") + " | " +
           std::to_string(report.plays) + " | " + std::to_string(report.missedTaps) + " | " +
           std::to_string(report.errors) + " | " + Fixed(report.seconds, "%.1f") + " |\n";
    return row;
}

std::string Table(const std::vector<std::string>& rows, double health) {
    std::string header = "| level | best | stars | lives | unspent | spent | income | unspent share |";
    // The rule needs one cell for each header cell, or Markdown readers won't take the lines for a
    // table; the loop below therefore extends both together.
    std::string rule = "|---|---|---|---|---|---|---|---|";
    for (const std::string& column : NaiveColumns()) {
        header += " " + column + " |";
        rule += "---|";
    }
    header += " random 3★ | cheapest 3★ | max health | plays | missed taps | errors | seconds |\n";
    rule += "---|---|---|---|---|---|---|\n";
    std::string table = header + rule;
    for (const std::string& row : rows)
        table += row;
    // The text opens with a blank line, which ends the Markdown table; without it the legend would
    // be drawn as more rows.
    table +=
        "\nbest: the best play found (most lives, then fewest coins spent); unspent and spent: its coins.\n"
        "income: the start coins and every kill's coins; unspent share: the unspent coins of the income.\n"
        "The naive strategies show stars and lives: the cheapest tower everywhere; one kind everywhere with\n"
        "upgrades; the best play's towers without upgrades, more of its most built kind in its free places;\n"
        "the best play calling every wave at once.\n"
        "random 3★: random builds that got 3 stars. cheapest 3★: the fewest coins a 3-star play spent.\n"
        "max health: the highest enemy health multiplier a 3-star play was found for, to one step of\n"
        "the search (1/32 of x1-x1.5, 3/64 above).\n"
        "missed taps: taps that did not do what they were meant to. errors: error lines the game logged.\n"
        "Targets (scripts/balance-targets checks them, allowing one step of each measure: one health\n"
        "step, one random build): max health falls from x1.5 or more on the first level to x1.05-x1.15\n"
        "on each world's last and never rises by more than a step; no level is easier than the one two\n"
        "before by max health or random 3★; unspent under a third of the income; the naive strategies\n"
        "(cheapest, only one kind, no upgrades) win 3 stars on the first level, get 2 stars at most from\n"
        "005 on and 1 star at most (or lose) from 010 on. What a bought booster is worth: boosters.md\n"
        "(make boosters).\n";
    // Comparing exactly is enough here, as 1 has an exact double and stands for unchanged health.
    if (health != 1) table += Fixed(health, "Every enemy's health was multiplied by %.2f.\n");
    return table;
}

std::string BestScript(const LevelReport& report, const PlaySetup& setup) {
    const PlayResult& best = report.best.result;
    std::string text =
        "# Level " + report.levelId + " as the level bot played it best; make balance rewrites this file.\n";
    text += "# " + std::string(best.Won() ? "won" : "lost") + ", " + std::to_string(best.lives) + " lives, " +
            std::to_string(best.coins) + " coins unspent, " + std::to_string(best.boosters) +
            " boosters dropped: " + report.best.plan.Describe() + "\n";
    // The seed is named because a replay under another seed need not meet the same game, and the
    // ticks in the script fit only this one.
    text += "# replay: pathkeep --headless --level " + report.levelId + " --seed " +
            std::to_string(setup.seed) + " --script FILE\n";
    // Level, seed and stars are given again as one key and value to a line, a form a program can
    // pick out more easily than the sentences above.
    text += "# level: " + report.levelId + "\n# seed: " + std::to_string(setup.seed) +
            "\n# stars: " + std::to_string(best.Stars()) + "\n";
    // The lines go in as PlayLevel recorded them, its final quit line included.
    for (const std::string& line : best.script)
        text += line + "\n";
    return text;
}

} // namespace LevelBot
