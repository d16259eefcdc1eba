#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// The player's preferences: string values under string keys, kept in one JSON object file.
/// Until `Open` is called the store lives in memory only, so headless runs never touch the user's files.
class Prefs final {
public:
    Prefs() = delete;

    /// Replaces the store by the one in `file` (empty when the file does not exist). A file that is not a
    /// JSON object of strings is moved aside to "<file>.unreadable-<YYYYMMDD-HHMMSS>" with one warning,
    /// and the store starts empty.
    static void Open(std::filesystem::path file);
    /// Whether a value is stored under `key`.
    static bool HasKey(const std::string& key);
    /// The value stored under `key`, or `fallback` when there is none.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    /// Stores `value` under `key`; new keys go after the existing ones.
    static void SetString(const std::string& key, const std::string& value);
    /// Removes `key` and its value.
    static void DeleteKey(const std::string& key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes the whole store to its file atomically: a crash leaves the old file or the new one, never a
    /// torn one. On failure logs one error, keeps the old file and returns false. Without a file it does
    /// nothing and returns true.
    static bool Save();
    /// The file the store was opened from; empty before `Open`.
    static const std::filesystem::path& File();
    /// Forgets the store and its file, back to the in-memory empty store.
    static void Close();

    /// The player's data folder: $XDG_DATA_HOME/pathkeep, else $HOME/.local/share/pathkeep.
    static std::filesystem::path DefaultDataDir();
};

} // namespace Engine
