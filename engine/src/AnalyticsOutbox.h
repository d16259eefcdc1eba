#pragma once

#include "AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The analytics events not yet delivered, in one folder: append-only segment files "outbox.jsonl",
/// "outbox.1.jsonl", "outbox.2.jsonl", … (one JSON object a line, the highest number the one written to),
/// and "delivered", the segment and byte offset up to which the endpoint has accepted them. Removing
/// delivered events moves the offset and deletes whole segments, so it costs the same whatever the outbox
/// holds. A segment takes `SegmentEvents` events; past `MaxSegments` segments the oldest is dropped, so
/// at most `SegmentEvents` × `MaxSegments` events wait.
/// The game's thread appends while the sender's thread reads; the lock they share is held only for
/// bookkeeping and single appends, never while a batch is read, posted or its offset written.
class AnalyticsOutbox final {
public:
    static constexpr std::size_t SegmentEvents = 1000;
    static constexpr std::size_t MaxSegments = 10;
    /// A segment this large is full whatever its count (an outbox left by an older version).
    static constexpr std::uint64_t SegmentBytes = 1 << 20;

    /// Events after the delivered offset, all from one segment.
    struct Batch {
        std::vector<std::string> events;
        std::uint64_t segment = 0;
        /// Offsets in the segment of the batch's start and of the byte just past it, unreadable lines
        /// included.
        std::uint64_t start = 0;
        std::uint64_t end = 0;
        /// Whether the batch reaches the end of a segment that is done: sealed, or written to but with
        /// nothing more in it for now.
        bool segmentEnd = false;

        /// Whether it passes nothing: no events and no unreadable lines.
        bool Empty() const { return end == start; }
    };

    /// The outbox kept in `folder`; nothing is written before the first event. Reads the delivered offset,
    /// removes segments delivered in full and counts the events of the segment written to.
    explicit AnalyticsOutbox(std::filesystem::path folder);
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;
    ~AnalyticsOutbox();

    /// The segment new events go to.
    std::filesystem::path File();
    /// Appends `line` (one JSON object, no line break) to the newest segment and hands it to the system
    /// before returning, creating the folder when missing. On failure logs one error and returns false.
    bool Append(std::string_view line);
    /// Up to `maxEvents` events from the delivered offset on. Lines that are not a JSON object (torn by a
    /// crash mid-write) are skipped with one warning and covered by the batch, so marking it delivered
    /// passes them too.
    Batch Next(std::size_t maxEvents);
    /// Moves the delivered offset past `batch` and writes it down; a segment delivered to its end is
    /// deleted. When the offset cannot be written (a read-only folder) it still moves for this run, so an
    /// accepted batch is never posted again by it.
    void Delivered(const Batch& batch);

private:
    std::filesystem::path SegmentFile(std::uint64_t segment) const;
    // All with the lock held.
    void StartSegment();
    void DropOldestOverLimit();
    void KeepNewestOfOversizedFront();

    const std::filesystem::path folder_;
    AtomicFile deliveredFile_; // written by the sender only
    bool deliveredWriteFailed_ = false;

    std::mutex mutex_;
    std::deque<std::uint64_t> segments_; // existing segments, oldest first; the last is written to
    std::uint64_t deliveredSegment_ = 0;
    std::uint64_t deliveredOffset_ = 0;
    std::size_t currentEvents_ = 0;
    std::uint64_t currentBytes_ = 0;
    int handle_ = -1; // the newest segment, open for appending
};

} // namespace Engine
