// The level bot: plays levels headless in this process, through the taps a player makes, and prints
// the balance table of what it found.
#include "BalanceTable.h"
#include "LevelStudy.h"

#include "configs/BoosterType.h"

#include "engine/Application.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace LevelBot;

// What the command line asks for, laid by Parse over these defaults. A `health` of exactly 1
// stands for the content as it is: main then builds no scaled asset root, and Parse allows
// --write.
struct Options {
    std::vector<std::string> levels;
    bool all = false;
    PlaySetup setup;
    StudySettings study;
    double health = 1;
    std::optional<fs::path> writeTo;
    std::optional<fs::path> table;
    int jobs = 1;
};

constexpr const char* Usage = R"(usage: levelbot (--level ID ... | --all) [flags]
  --level ID        study this level (repeatable)
  --all             study every level of the campaign
  --assets DIR      the asset root (default: the built asset folder)
  --seed N          the game's seed (default 0)
  --bot-seed N      the seed of the bot's own choices (default 1)
  --plays N         plays the search for the best play may spend (default 120)
  --random N        random builds to play (default 20)
  --health X        every enemy's health times X
  --profile FILE    play from a copy of this prefs.json (a player further on) instead of a fresh start
  --buy LIST        boosters to buy in the start-level window a profile shows, e.g. BOMB,FROST
  --max-health      also find the highest health multiplier the best play still wins with 3 stars
  --write DIR       write each level's best play to DIR/ID.txt instead of printing it
  --table FILE      also write the table to FILE
  --jobs N          study up to N levels at once, each in a process of its own (default 1)
)";

// Reads the whole text as one number or fails. "12x" stops at the x and is refused although `out`
// already holds 12, so a caller must not use `out` after false. Empty or overflowing text fails
// through `ec`.
template <class T> bool Number(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "BOMB,FROST" into booster types.
bool Boosters(std::string_view list, std::vector<Core::Configs::BoosterType>& out) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // With no comma left, `comma` is npos and substr takes the whole rest. "BOMB,FROST" gives
        // BOMB, then FROST, and the view is then emptied to end the loop.
        const auto type = Core::Configs::ParseEnum<Core::Configs::BoosterType>(list.substr(0, comma));
        if (!type) return false;
        out.push_back(*type);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return !out.empty();
}

// Returns an error line, or empty.
std::string Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help") {
            // Leaving through std::exit runs no destructors of locals, which costs nothing here
            // since main creates the scratch folder after parsing.
            std::fputs(Usage, stdout);
            std::exit(0);
        }
        if (flag == "--all") {
            o.all = true;
            continue;
        }
        if (flag == "--max-health") {
            o.study.findMaxHealth = true;
            continue;
        }
        // A flag listed here needs its own branch in the chain below. The chain's last else
        // belongs to --jobs, so a name without a branch would have its value read as the job
        // count.
        const std::string_view valueFlags[] = {"--level", "--assets", "--seed",    "--bot-seed",
                                               "--plays", "--random", "--health",  "--write",
                                               "--table", "--jobs",   "--profile", "--buy"};
        // Unknown names are turned away before the check for a value, so a mistyped last flag is
        // reported as unknown and not as lacking a value.
        if (std::find(std::begin(valueFlags), std::end(valueFlags), flag) == std::end(valueFlags))
            return (flag.rfind('-', 0) == 0 ? "unknown flag: " : "unexpected argument: ") + std::string(flag);
        if (i + 1 >= argc) return std::string(flag) + ": missing value";
        const std::string_view v = argv[++i];
        bool ok = true;
        // Number runs first in each numeric test, so a range is checked only on a value that was
        // read. The --health range also refuses "nan", which from_chars accepts but which fails
        // the comparison with 0.
        if (flag == "--level")
            o.levels.emplace_back(v);
        else if (flag == "--assets")
            o.setup.assets = fs::path(v);
        else if (flag == "--seed")
            ok = Number(v, o.setup.seed);
        else if (flag == "--bot-seed")
            ok = Number(v, o.study.botSeed);
        else if (flag == "--plays")
            ok = Number(v, o.study.searchPlays) && o.study.searchPlays >= 0;
        else if (flag == "--random")
            ok = Number(v, o.study.randomBuilds) && o.study.randomBuilds >= 0;
        else if (flag == "--health")
            ok = Number(v, o.health) && o.health > 0 && o.health <= 1000;
        else if (flag == "--profile")
            o.setup.profile = fs::absolute(fs::path(v));
        else if (flag == "--buy")
            ok = Boosters(v, o.setup.buy);
        else if (flag == "--write")
            o.writeTo = fs::path(v);
        else if (flag == "--table")
            o.table = fs::path(v);
        else
            ok = Number(v, o.jobs) && o.jobs >= 1;
        if (!ok) return std::string(flag) + ": not a valid value: '" + std::string(v) + "'";
    }
    // Rules that join several flags wait until the loop is over, so the order of flags does not
    // matter: --buy may come before the --profile it depends on.
    if (o.levels.empty() && !o.all) return "name a level with --level ID, or --all";
    if (o.writeTo && (o.health != 1 || !o.setup.profile.empty()))
        return "--write: scripts are kept for the shipped content and a fresh player; leave out --health and "
               "--profile";
    if (!o.setup.buy.empty() && o.setup.profile.empty())
        return "--buy: only a player further on (--profile) is offered boosters";
    if (!o.setup.profile.empty() && !fs::is_regular_file(o.setup.profile))
        return "--profile: no such file: " + o.setup.profile.string();
    return {};
}

// The scratch folder of this run (scaled asset roots, the rows of child processes), removed at the end.
class Scratch final {
public:
    // The process id in the name keeps two runs at the same time out of each other's folder.
    // Forked children get the parent's path and write into the same folder.
    Scratch() : path_(fs::temp_directory_path() / ("levelbot-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~Scratch() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program; a folder that can't be removed is left behind.
        std::error_code error;
        fs::remove_all(path_, error);
    }
    // A copy would share the path, and whichever object died first would delete the folder under
    // the other.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Studies one level and leaves its table row in the scratch folder (and its best play where asked).
int StudyOne(const Options& options, const std::string& level, const fs::path& scratch) {
    PlaySetup setup = options.setup;
    setup.levelId = level;
    // A failure becomes a return value, which main adds to its count directly or receives as a
    // child's exit status. One failed level therefore does not stop the others.
    try {
        const LevelReport report = StudyLevel(setup, options.study, scratch);
        // Results travel through files because a forked child can't hand its memory back to the
        // parent. The name comes from the level id, which is how main finds the row again.
        std::ofstream(scratch / (level + ".row")) << TableRow(report);
        const std::string script = BestScript(report, setup);
        if (options.writeTo)
            std::ofstream(*options.writeTo / (level + ".txt")) << script;
        else
            std::ofstream(scratch / (level + ".script")) << script;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelbot: level %s: %s\n", level.c_str(), e.what());
        return 1;
    }
}

} // namespace

// Returns 2 for a bad command line, 1 when the preparation, a fork or a level fails, and 0
// otherwise. The table is printed even when some levels failed.
int main(int argc, char** argv) {
    Options options;
    // Set before Parse so that --assets can replace it.
    options.setup.assets = Engine::Application::DefaultAssetDir();
    if (const std::string error = Parse(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "levelbot: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    Scratch scratch;
    try {
        // Scaling happens once, before any level is studied, and replaces the asset root for
        // everything after it, including the campaign list read next.
        if (options.health != 1)
            options.setup.assets = ScaledHealthAssets(options.setup.assets, options.health, scratch.Path());
        // With --all the campaign's list replaces levels named by --level.
        if (options.all) options.levels = CampaignLevels(options.setup);
        if (options.writeTo) fs::create_directories(*options.writeTo);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelbot: %s\n", e.what());
        return 1;
    }

    int failures = 0;
    if (options.jobs == 1) {
        for (const std::string& level : options.levels)
            failures += StudyOne(options, level, scratch.Path());
    } else {
        // Games are process-wide state, so parallel levels are parallel processes.
        std::fflush(nullptr);
        size_t next = 0;
        int running = 0;
        // Starts children until `jobs` are running, then waits for one to end before starting
        // another. Three levels with --jobs 2 go: fork, fork, wait, fork, wait, wait. The second
        // condition keeps the loop alive until the last child is collected.
        while (next < options.levels.size() || running > 0) {
            if (next < options.levels.size() && running < options.jobs) {
                const std::string& level = options.levels[next++];
                const pid_t child = ::fork();
                // The child must not return into main, where ~Scratch would delete the folder that
                // its siblings and the parent still use. _exit also leaves stdio buffers inherited
                // from the parent unflushed.
                if (child == 0) ::_exit(StudyOne(options, level, scratch.Path()));
                if (child < 0) {
                    std::perror("levelbot: fork");
                    return 1;
                }
                ++running;
                continue;
            }
            int status = 0;
            if (::wait(&status) > 0) {
                --running;
                // A child killed by a signal has not exited normally and counts as a failure too,
                // so a crash in one game costs only that level.
                failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            }
        }
    }

    std::vector<std::string> rows, scripts;
    for (const std::string& level : options.levels) {
        // Files are read in the order of the level list, not in the order the children finished. A
        // file that is absent reads as an empty string, so `rows` and `scripts` keep one entry per
        // level.
        std::ifstream row(scratch.Path() / (level + ".row")), script(scratch.Path() / (level + ".script"));
        rows.emplace_back(std::istreambuf_iterator<char>(row), std::istreambuf_iterator<char>());
        scripts.emplace_back(std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>());
    }
    const std::string table = Table(rows, options.health);
    std::fputs(table.c_str(), stdout);
    if (options.table) std::ofstream(*options.table) << table;
    // A script is empty here when its level failed or when --write sent it to the other folder.
    for (size_t i = 0; i < scripts.size(); ++i)
        if (!scripts[i].empty()) std::printf("\n%s", scripts[i].c_str());
    if (options.writeTo) std::printf("\nbest plays written to %s\n", options.writeTo->c_str());
    return failures == 0 ? 0 : 1;
}
