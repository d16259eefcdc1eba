/*
 * Keeps string preferences in memory as one JSON object and writes them whole to a single file.
 * Open loads the file, falls back to the backup beside it when the file is missing or unreadable,
 * and tries to move an unreadable file aside before anything is saved over it. Getters and setters
 * touch memory alone; a change reaches the disk through Save, which skips text the file is known
 * to hold. Batches put saves off until the outermost one ends. The store and the batch count are
 * separate statics, and Open and Close reset just the store.
 */
#include "engine/Prefs.h"

#include "engine/Clock.h"
#include "engine/Log.h"

#include "AtomicFile.h"
#include "JsonLinesFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

struct Store {
    // Empty while no store is open: Save then reports success without writing, and CopyAside and
    // KeepDamaged do nothing.
    std::filesystem::path file;
    std::unique_ptr<AtomicFile> writer;
    // Keys keep the order they were first set in, so an unchanged store gives the same text;
    // deleting a key and setting it again moves it to the end and counts as a change.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The text the file holds, while it is known: a save of the same text has nothing to write.
    std::optional<std::string> written;
    // Set when the file must not be written this run: it could be neither read nor moved aside.
    std::string blocked;
    std::string saveProblem;
};

// Outlives the store's reopening, as the batches open do.
struct Holding {
    int batches = 0;
    // Save was called inside a batch; the end of the outermost batch clears this and saves once.
    bool saveAsked = false;
};

Holding& TheHolding() {
    static Holding holding;
    return holding;
}

Store& TheStore() {
    static Store store;
    return store;
}

// The whole file, or the errno that kept it from being read (ENOENT when there is none).
int ReadWhole(const std::filesystem::path& file, std::string& text) {
    const int handle = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return errno;
    text.clear();
    char buffer[16384];
    ssize_t n = 0;
    while ((n = ::read(handle, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Copied first, as close may set errno itself.
            const int error = errno;
            ::close(handle);
            return error;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(handle);
    return 0;
}

// A store file as read: absent, unreadable (with why), or its entries, those that are not strings apart.
struct StoreFile {
    bool present = false;
    std::string problem; // empty when it was read
    std::string text;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    std::vector<std::pair<std::string, std::string>> dropped; // key and JSON text of a value not a string

    bool Read() const { return present && problem.empty(); }
};

StoreFile ReadStore(const std::filesystem::path& file) {
    StoreFile store;
    const int error = ReadWhole(file, store.text);
    // Every error but a missing file counts as present, even a file that may not be opened, so
    // Open tries to move it aside rather than taking it for a first start.
    store.present = error != ENOENT;
    if (error != 0) {
        store.problem = std::string("cannot read it: ") + std::strerror(error);
        return store;
    }
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(store.text, nullptr, false);
    if (parsed.is_discarded()) {
        store.problem = "it is not JSON";
    } else if (!parsed.is_object()) {
        store.problem = "its root is not an object";
    } else {
        // A bad value costs its own entry alone: {"a":"x","b":3} keeps a and puts b with the text
        // 3 into dropped.
        for (auto& [key, value] : parsed.items()) {
            if (value.is_string())
                store.values[key] = std::move(value);
            else
                store.dropped.emplace_back(key, value.dump());
        }
    }
    return store;
}

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Current().Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// "<base>", or "<base>-N" with the first N that names nothing yet.
std::filesystem::path FreeName(const std::string& base) {
    std::filesystem::path name = base;
    std::error_code error;
    // symlink_status looks at the name itself, so a link that leads nowhere still counts as taken.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(name, error)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Keeps an unreadable store for recovery under a name no other file has; returns that name, or an
// empty path (logged) when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = FreeName(file.string() + ".unreadable-" + TimeStamp());
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (!error) return aside;
    Log::Error("preferences " + file.string() + " are unreadable and cannot be moved to " + aside.string() +
               " (" + error.message() + "); nothing will be saved this run");
    return {};
}

// An interrupted save leaves its temp file behind; only the holder of the folder's lock may clear them.
void RemoveStaleTemps(const std::filesystem::path& file) {
    std::error_code error;
    // A bare file name has an empty parent path, which cannot be listed; the working directory
    // stands in for it.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (AtomicFile::IsTempOf(file, entry.path().filename().string()))
            std::filesystem::remove(entry.path(), error);
}

// Called with text that has just been read as a valid store, so the backup holds the last state a
// start found good, not the last save.
void KeepBackup(const std::filesystem::path& backup, const std::string& text) {
    std::string kept;
    if (ReadWhole(backup, kept) == 0 && kept == text) return;
    if (const FileProblem problem = AtomicFile::Replace(backup, text))
        Log::Warning("cannot keep a backup of the preferences: " + problem.message);
}

// Needs store.file set already, since KeepDamaged finds its own file through it. Dropped values go
// there because the next save leaves them out of the store's file.
void Adopt(Store& store, StoreFile& read, const std::filesystem::path& from) {
    store.values = std::move(read.values);
    for (const auto& [key, text] : read.dropped) {
        Log::Warning("preferences " + from.string() + ": the value of \"" + key +
                     "\" is not a string; dropped");
        Prefs::KeepDamaged(key, text, "not a string");
    }
}

} // namespace

void Prefs::Open(std::filesystem::path file) {
    Store& store = TheStore();
    store = Store{};
    store.file = file;
    store.writer = std::make_unique<AtomicFile>(file);
    RemoveStaleTemps(file);
    const std::filesystem::path backup = file.string() + ".bak";

    StoreFile main = ReadStore(file);
    if (main.Read()) {
        Adopt(store, main, file);
        // Kept exactly as read, so a file laid out differently from dump, or one with dropped
        // entries, is written anew by the next save even if no key was set.
        store.written = std::move(main.text);
        KeepBackup(backup, *store.written);
        return;
    }
    std::string moved;
    if (main.present) {
        const auto aside = MoveAside(file);
        // With the unreadable file still in place a save would overwrite it, so saves are refused;
        // values restored from the backup can still be read.
        if (aside.empty())
            store.blocked = "the saved progress can be neither read nor moved aside";
        else
            moved = ", moved to " + aside.string();
    }
    const std::string what = "preferences " + file.string() +
                             (main.present ? " are unreadable (" + main.problem + ")" : " are missing");
    StoreFile saved = ReadStore(backup);
    if (saved.Read()) {
        // The written text stays unset on this path, so the next save writes the main file even
        // when no value has changed.
        Adopt(store, saved, backup);
        Log::Warning(what + moved + "; restored from " + backup.string());
        return;
    }
    // No file is as good as an empty one: erasing an empty store has nothing to write.
    if (store.blocked.empty()) store.written = store.values.dump();
    if (main.present) {
        Log::Warning(what + moved + "; starting empty" +
                     (saved.present ? " (the backup " + backup.string() + " is unreadable too)" : ""));
    } else if (saved.present) {
        Log::Warning(what + " and the backup " + backup.string() + " is unreadable (" + saved.problem +
                     "); starting empty");
    }
}

bool Prefs::HasKey(const std::string& key) { return TheStore().values.contains(key); }

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    const auto& values = TheStore().values;
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->get<std::string>();
}

void Prefs::SetString(const std::string& key, const std::string& value) { TheStore().values[key] = value; }

void Prefs::DeleteKey(const std::string& key) { TheStore().values.erase(key); }

void Prefs::DeleteAll() { TheStore().values = nlohmann::ordered_json::object(); }

Prefs::Batch::Batch() { ++TheHolding().batches; }

Prefs::Batch::~Batch() {
    Holding& holding = TheHolding();
    // The count drops before Save runs, as Save would otherwise only ask again. Inner batches
    // leave by the first test and keep the request for the outermost.
    if (--holding.batches > 0 || !std::exchange(holding.saveAsked, false)) return;
    // An exception leaving a destructor ends the program, and dump throws on a string that is not
    // valid UTF-8.
    try {
        Save();
    } catch (const std::exception& e) {
        Store& store = TheStore();
        store.saveProblem = e.what();
        Log::Error("cannot save preferences to " + store.file.string() + ": " + e.what());
    }
}

bool Prefs::Save() {
    Store& store = TheStore();
    if (store.file.empty()) return true;
    if (TheHolding().batches > 0) {
        TheHolding().saveAsked = true;
        // The outcome is not known yet, so this tells how the last finished save went.
        return store.saveProblem.empty();
    }
    if (!store.blocked.empty()) {
        store.saveProblem = store.blocked;
        return false;
    }
    std::string text = store.values.dump();
    if (store.written == text) {
        store.saveProblem.clear();
        return true;
    }
    const FileProblem problem = store.writer->Write(text);
    if (!problem) {
        store.written = std::move(text);
        store.saveProblem.clear();
        return true;
    }
    // The file may or may not hold the new text now (a failed folder flush); the next save writes again.
    store.written.reset();
    store.saveProblem = problem.reason;
    Log::Error("cannot save preferences to " + store.file.string() + ": " + problem.message);
    return false;
}

const std::string& Prefs::SaveProblem() { return TheStore().saveProblem; }

// Copies what is in memory, unsaved changes included, and leaves the store's own file alone. An
// empty path means there was nothing to copy or the copy failed.
std::filesystem::path Prefs::CopyAside(std::string_view why) {
    const Store& store = TheStore();
    if (store.file.empty() || store.values.empty()) return {};
    const std::filesystem::path aside =
        FreeName(store.file.string() + "." + std::string(why) + "-" + TimeStamp());
    if (const FileProblem problem = AtomicFile::Replace(aside, store.values.dump())) {
        Log::Error("cannot copy the preferences aside: " + problem.message);
        return {};
    }
    return aside;
}

void Prefs::KeepDamaged(const std::string& key, const std::string& text, const std::string& problem) {
    const Store& store = TheStore();
    if (store.file.empty()) return;
    // A store at saves/prefs.json gives saves/prefs.damaged.jsonl.
    const std::filesystem::path file =
        store.file.parent_path() / (store.file.stem().string() + ".damaged.jsonl");
    std::string kept;
    if (ReadWhole(file, kept) == 0) {
        std::istringstream lines(kept);
        // The same key and text are kept once, so opening the same file again adds no second row;
        // a row that does not parse is passed over.
        for (std::string row; std::getline(lines, row);) {
            const auto line = nlohmann::json::parse(row, nullptr, false);
            if (line.is_object() && line.value("key", "") == key && line.value("text", "") == text) return;
        }
    }
    const nlohmann::ordered_json line = {
        {"time", Clock::UtcText(Clock::Current().Now())}, {"key", key}, {"text", text}, {"problem", problem}};
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const int handle = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // An indent of -1 keeps the record on one line, as the loop above splits by lines; the replace
    // handler swaps invalid UTF-8 for a substitute character where the default would throw.
    const FileProblem written =
        handle < 0 ? AtomicFile::SystemProblem("cannot open " + file.string())
                   : JsonLinesFile::Append(
                         handle, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                         true, file.string());
    if (handle >= 0) ::close(handle);
    if (written) Log::Error("cannot keep the damaged value of " + key + ": " + written.message);
}

const std::filesystem::path& Prefs::File() { return TheStore().file; }

// Does not save: changes since the last Save are lost.
void Prefs::Close() { TheStore() = Store{}; }

std::filesystem::path Prefs::DefaultDataDir() {
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return std::filesystem::path(dataHome) / "pathkeep";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset and the user database is asked. With no answer there either,
    // the path comes out relative to the working directory.
    if (!home || !*home)
        if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "pathkeep";
}

} // namespace Engine
