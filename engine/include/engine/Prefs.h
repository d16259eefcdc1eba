#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// The player's preferences: string values under string keys, kept in one JSON object file. Nothing the
/// player had is destroyed without a copy: the last store that loaded is kept as "<file>.bak", an
/// unreadable one is moved aside, and a value that is dropped or replaced for being damaged is first
/// written to "<stem>.damaged.jsonl" beside the file.
/// Until `Open` is called the store lives in memory only, so headless runs never touch the user's files.
class Prefs final {
public:
    Prefs() = delete;

    /// Holds the saves asked for while it lives: they are written as one when the last batch open ends,
    /// so a start that stores a dozen records flushes the disk once. A save asked for in a batch returns
    /// whether the last write went well; a failing write at the end is logged and shown by `SaveProblem`.
    class Batch final {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    /// Replaces the store by the one in `file`, then keeps a copy of it as "<file>.bak". A file whose JSON is
    /// an object keeps every key whose value is a string; any other value is dropped with one warning naming
    /// its key. A file that is not a JSON object, or cannot be read, is moved aside to
    /// "<file>.unreadable-<YYYYMMDD-HHMMSS>" and the store comes from the backup instead, with one log line;
    /// so does a missing file whose backup exists. Only when both fail does the store start empty. Temp files
    /// left by an interrupted save are removed: the caller holds the data folder's lock.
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
    /// Writes the whole store to its file atomically and flushes it: a crash leaves the old file or the new
    /// one, never a torn one. When the file already holds exactly this store nothing is written. On failure
    /// logs one error, keeps the old file and returns false until a later save succeeds (see `SaveProblem`).
    /// Without a file it does nothing and returns true. Inside a `Batch` it is only noted.
    static bool Save();
    /// Why the last save failed, in the system's words ("No space left on device"); empty when it succeeded
    /// or none has been tried.
    static const std::string& SaveProblem();
    /// Copies the store's file to "<file>.<why>-<YYYYMMDD-HHMMSS>" before the store is erased; returns the
    /// copy's path, or an empty path when there is nothing to copy or the copy failed (logged).
    static std::filesystem::path CopyAside(std::string_view why);
    /// Keeps the stored text of `key` that is about to be dropped or replaced by a fresh value: one line
    /// {"time":…,"key":…,"text":…,"problem":…} is appended to "<stem>.damaged.jsonl" beside the file and
    /// flushed, unless the same text of the same key is kept there already. Nothing without a file.
    static void KeepDamaged(const std::string& key, const std::string& text, const std::string& problem);
    /// The file the store was opened from; empty before `Open`.
    static const std::filesystem::path& File();
    /// Forgets the store and its file, back to the in-memory empty store.
    static void Close();

    /// The player's data folder: $XDG_DATA_HOME/pathkeep, else $HOME/.local/share/pathkeep.
    static std::filesystem::path DefaultDataDir();
};

} // namespace Engine
