#pragma once

#include <filesystem>
#include <stdexcept>

namespace Engine {

/// Another process holds the lock of the data folder; the message reads "another Pathkeep is using DIR".
class DataFolderBusy final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Keeps one copy of the game per data folder, so two never write its files over each other: an
/// exclusive lock on "DIR/pathkeep.lock", held for the life of the object and let go by the system
/// when the process ends, however it ends.
class DataFolderLock final {
public:
    /// Takes the lock of `folder`, creating the folder when it is missing. Throws `DataFolderBusy` when
    /// another process holds it. Where no lock file can be made (a read-only folder) it logs one warning
    /// and holds nothing: nothing can be written there by anyone either.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    /// Lets the lock go.
    ~DataFolderLock();

    /// Whether the lock is held.
    bool Held() const { return handle_ >= 0; }

private:
    int handle_ = -1;
};

} // namespace Engine
