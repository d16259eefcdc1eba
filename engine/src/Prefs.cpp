#include "engine/Prefs.h"

#include "engine/Clock.h"
#include "engine/Log.h"

#include "AtomicFile.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include <pwd.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

struct Store {
    std::filesystem::path file;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

Store& TheStore() {
    static Store store;
    return store;
}

// The store's contents, or nothing with `problem` saying why the file is not a store we wrote.
std::optional<nlohmann::ordered_json> ReadStore(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot read it";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json values;
    try {
        values = nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::ordered_json::parse_error& error) {
        problem = std::string("not JSON: ") + error.what();
        return std::nullopt;
    }
    if (!values.is_object()) {
        problem = "the root is not an object";
        return std::nullopt;
    }
    for (const auto& [key, value] : values.items()) {
        if (!value.is_string()) {
            problem = "the value of \"" + key + "\" is not a string";
            return std::nullopt;
        }
    }
    return values;
}

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Current().Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Keeps an unreadable store for recovery under a name no other file has; returns that name, or an
// empty path when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".unreadable-" + TimeStamp();
    std::filesystem::path aside = base;
    std::error_code error;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("preferences " + file.string() + " are unreadable and cannot be moved to " +
                   aside.string() + " (" + error.message() + "); nothing will be saved this run");
        return {};
    }
    return aside;
}

} // namespace

void Prefs::Open(std::filesystem::path file) {
    Store& store = TheStore();
    store = Store{};
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        store.file = std::move(file);
        return;
    }
    std::string problem;
    if (auto values = ReadStore(file, problem)) {
        store.values = std::move(*values);
        store.file = std::move(file);
        return;
    }
    // Without a file behind it the store cannot overwrite the unreadable one we failed to move.
    const auto aside = MoveAside(file);
    if (aside.empty()) return;
    Log::Warning("preferences " + file.string() + " are unreadable, moved to " + aside.string() +
                 " and starting empty: " + problem);
    store.file = std::move(file);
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

bool Prefs::Save() {
    const Store& store = TheStore();
    if (store.file.empty()) return true;
    const std::string problem = WriteFileAtomically(store.file, store.values.dump());
    if (problem.empty()) return true;
    Log::Error("cannot save preferences to " + store.file.string() + ": " + problem);
    return false;
}

const std::filesystem::path& Prefs::File() { return TheStore().file; }

void Prefs::Close() { TheStore() = Store{}; }

std::filesystem::path Prefs::DefaultDataDir() {
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return std::filesystem::path(dataHome) / "pathkeep";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "pathkeep";
}

} // namespace Engine
