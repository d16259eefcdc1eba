#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The file of analytics events not yet delivered, one JSON object a line. Safe to use from the game's
/// thread and the sender's at once: every operation holds the outbox's lock.
class AnalyticsOutbox final {
public:
    /// The events at the front of the outbox.
    struct Batch {
        std::vector<std::string> events;
        /// How many bytes of the file the batch covers, unreadable lines included.
        std::size_t bytes = 0;
    };

    /// An outbox kept in `file`; nothing is touched until the first event.
    explicit AnalyticsOutbox(std::filesystem::path file);
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    /// The file the events are kept in.
    const std::filesystem::path& File() const;
    /// Appends `line` (one JSON object, no line break) and hands it to the system before returning, creating
    /// the folder when missing. On failure logs one error and returns false.
    bool Append(std::string_view line);
    /// Up to `maxEvents` events from the front of the file. Lines that are not a JSON object (torn by a crash
    /// mid-write) are skipped with one warning and covered by the batch, so removing it drops them too.
    Batch Front(std::size_t maxEvents);
    /// Removes the first `bytes` bytes, a batch taken with `Front`, by rewriting the file atomically.
    /// On failure logs one error, keeps the file and returns false.
    bool Remove(std::size_t bytes);

private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

} // namespace Engine
