/*
 * Keeps events on disk as JSON lines in numbered segment files, with a small note of the segment
 * and byte offset up to which they were delivered. `Append` writes to the newest segment, `Next`
 * reads a batch from the delivered position, and `Delivered` moves that position past the batch
 * and deletes a segment that is finished. The mutex guards the segment list, the position and the
 * counters, while reading a batch and writing the note happen outside it. Above the segment limit
 * the oldest segments are deleted, delivered or not.
 */
#include "AnalyticsOutbox.h"

#include "engine/Log.h"

#include "JsonLinesFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

constexpr const char* DeliveredName = "delivered";
constexpr std::size_t ReadChunk = std::size_t{64} * 1024;

// "outbox.jsonl" is segment 0 (also the name older versions kept every event under), "outbox.N.jsonl"
// segment N; any other name is not a segment.
std::optional<std::uint64_t> SegmentNumber(const std::string& name) {
    if (name == "outbox.jsonl") return 0;
    const std::string_view prefix = "outbox.", suffix = ".jsonl";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    std::uint64_t number = 0;
    const auto [stop, error] = std::from_chars(first, last, number);
    // `outbox.12.jsonl` gives 12. `outbox.1x.jsonl` fails because parsing stops before the suffix,
    // and `outbox.0.jsonl` because segment 0 has a name of its own.
    if (error != std::errc() || stop != last || number == 0) return std::nullopt;
    return number;
}

void ReportDropped(const std::filesystem::path& file) {
    Log::Warning("the analytics outbox holds more than " +
                 std::to_string(AnalyticsOutbox::MaxSegments * AnalyticsOutbox::SegmentEvents) +
                 " events: dropped the oldest ones, in " + file.string());
}

// Counts line breaks, so a last line without one is left out. A file that cannot be opened gives
// 0.
std::size_t CountLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return static_cast<std::size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

std::uint64_t SizeOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

} // namespace

AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path folder)
    : folder_(std::move(folder)), deliveredFile_(folder_ / DeliveredName) {
    std::error_code error;
    // A folder that does not exist yet only sets `error`, and the loop runs zero times.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (const auto number = SegmentNumber(name))
            segments_.push_back(*number);
        else if (AtomicFile::IsTempOf(deliveredFile_.File(), name))
            std::filesystem::remove(entry.path(), error);
    }
    // Directory order is unspecified, and everything below relies on the oldest segment being in
    // front and the newest at the back.
    std::sort(segments_.begin(), segments_.end());

    std::ifstream delivered(deliveredFile_.File());
    // A missing or unreadable note means that nothing counts as delivered.
    if (!(delivered >> deliveredSegment_ >> deliveredOffset_)) deliveredSegment_ = deliveredOffset_ = 0;
    // Segments before the delivered one went out in full; a crash can leave them behind.
    while (!segments_.empty() && segments_.front() < deliveredSegment_) {
        std::filesystem::remove(SegmentFile(segments_.front()), error);
        segments_.pop_front();
    }
    // The list is never left empty. Numbering goes on from the note: with `5 0` noted and no
    // files, segment 5 is the one the first `Append` creates.
    if (segments_.empty()) segments_.push_back(deliveredSegment_);
    // The position must lie inside the oldest segment. If the note says 3 but the files start at
    // 5, or the offset is beyond the file's size, reading begins at the start of the oldest one.
    if (segments_.front() != deliveredSegment_ || deliveredOffset_ > SizeOf(SegmentFile(deliveredSegment_))) {
        deliveredSegment_ = segments_.front();
        deliveredOffset_ = 0;
    }

    const std::lock_guard lock(mutex_);
    currentBytes_ = SizeOf(SegmentFile(segments_.back()));
    // Only a segment below the size limit is read through for its event count; a larger one takes
    // no more events anyway.
    if (currentBytes_ < SegmentBytes)
        currentEvents_ = CountLines(SegmentFile(segments_.back()));
    else
        StartSegment();
    DropOldestOverLimit();
    KeepNewestOfOversizedFront();
}

// An outbox left by an older version is one file of any length: of it only the newest events that fit the
// limit are kept, found from its end, so a huge one costs no more to open than a full one.
void AnalyticsOutbox::KeepNewestOfOversizedFront() {
    const std::filesystem::path file = SegmentFile(segments_.front());
    const std::uint64_t size = SizeOf(file);
    // A lone segment needs no trimming: had it reached the size limit, the constructor would have
    // started a second one.
    if (segments_.size() < 2 || size < SegmentBytes) return;
    // What the limit leaves for the front when each later segment is counted as full.
    // `DropOldestOverLimit` has to run first, or the subtraction could wrap around.
    const std::size_t keep = SegmentEvents * (MaxSegments - (segments_.size() - 1));
    const int handle = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return;
    // Line breaks counted backwards; the one that ends the file closes the last event, not a gap.
    std::size_t breaks = 0;
    // 0 means not found, which no hit can produce because a hit is at least 1.
    std::uint64_t start = 0;
    char buffer[ReadChunk];
    for (std::uint64_t end = size; end > 0 && start == 0;) {
        const std::uint64_t from = end > sizeof buffer ? end - sizeof buffer : 0;
        const ssize_t n = ::pread(handle, buffer, end - from, static_cast<off_t>(from));
        if (n <= 0) break;
        // With `keep` 2 and the lines a, b, c, the break at the end of the file is skipped, the
        // one after b counts 1 and the one after a counts 2, so `start` is the first byte of b.
        for (std::uint64_t i = from + static_cast<std::uint64_t>(n); i-- > from;)
            if (buffer[i - from] == '\n' && i + 1 < size && ++breaks == keep) {
                start = i + 1;
                break;
            }
        end = from;
    }
    ::close(handle);
    // The position only moves forward. The file keeps its length; the older lines are merely never
    // read.
    if (start <= deliveredOffset_ || deliveredSegment_ != segments_.front()) return;
    deliveredOffset_ = start;
    ReportDropped(file);
}

AnalyticsOutbox::~AnalyticsOutbox() {
    if (handle_ >= 0) ::close(handle_);
}

std::filesystem::path AnalyticsOutbox::SegmentFile(std::uint64_t segment) const {
    return folder_ /
           (segment == 0 ? std::string("outbox.jsonl") : "outbox." + std::to_string(segment) + ".jsonl");
}

std::filesystem::path AnalyticsOutbox::File() {
    const std::lock_guard lock(mutex_);
    return SegmentFile(segments_.back());
}

// Called with the mutex held and at least one segment in the list, from whose number the next one
// follows. It creates no file: the handle of -1 makes the next `Append` open it.
void AnalyticsOutbox::StartSegment() {
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
    segments_.push_back(segments_.back() + 1);
    currentEvents_ = 0;
    currentBytes_ = 0;
}

void AnalyticsOutbox::DropOldestOverLimit() {
    while (segments_.size() > MaxSegments) {
        const std::uint64_t oldest = segments_.front();
        segments_.pop_front();
        std::error_code error;
        std::filesystem::remove(SegmentFile(oldest), error);
        ReportDropped(SegmentFile(oldest));
        // The read position must not stay in a deleted segment, so it moves to the start of the
        // next one.
        if (deliveredSegment_ <= oldest) {
            deliveredSegment_ = segments_.front();
            deliveredOffset_ = 0;
        }
    }
}

bool AnalyticsOutbox::Append(std::string_view line) {
    const std::lock_guard lock(mutex_);
    // The limits are checked before the write, so the last line of a segment may take it past
    // `SegmentBytes`.
    if (currentEvents_ >= SegmentEvents || currentBytes_ >= SegmentBytes) {
        StartSegment();
        DropOldestOverLimit();
    }
    const std::filesystem::path file = SegmentFile(segments_.back());
    if (handle_ < 0) {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) {
            Log::Error("cannot create the analytics folder " + folder_.string() + ": " + error.message());
            return false;
        }
        handle_ = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (handle_ < 0) {
            Log::Error(
                AtomicFile::SystemProblem("cannot open the analytics outbox " + file.string()).message);
            return false;
        }
    }
    if (const FileProblem problem = JsonLinesFile::Append(handle_, line, false, file.string())) {
        Log::Error("analytics: " + problem.message);
        return false;
    }
    ++currentEvents_;
    const off_t end = ::lseek(handle_, 0, SEEK_CUR);
    // The file position after the append is taken as the new size. If it cannot be read, the line
    // and its break are added to the old count.
    currentBytes_ = end < 0 ? currentBytes_ + line.size() + 1 : static_cast<std::uint64_t>(end);
    return true;
}

AnalyticsOutbox::Batch AnalyticsOutbox::Next(std::size_t maxEvents) {
    Batch batch;
    bool sealed = false;
    {
        const std::lock_guard lock(mutex_);
        batch.segment = std::max(deliveredSegment_, segments_.front());
        batch.start = batch.end = batch.segment == deliveredSegment_ ? deliveredOffset_ : 0;
        sealed = batch.segment != segments_.back();
    }
    const std::filesystem::path file = SegmentFile(batch.segment);
    const int handle = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A sealed segment that cannot be opened comes back empty but ended, so that `Delivered` moves
    // past it. The newest one may simply not have been created yet.
    if (handle < 0) {
        batch.segmentEnd = sealed;
        return batch;
    }
    int unreadable = 0;
    std::string pending; // read but not yet cut into lines
    std::uint64_t readAt = batch.end;
    bool atEnd = false;
    while (batch.events.size() < maxEvents) {
        const std::size_t lineEnd = pending.find('\n');
        if (lineEnd == std::string::npos) {
            char buffer[ReadChunk];
            const ssize_t n = ::pread(handle, buffer, sizeof buffer, static_cast<off_t>(readAt));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                atEnd = true;
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(n));
            readAt += static_cast<std::uint64_t>(n);
            continue;
        }
        std::string line = pending.substr(0, lineEnd);
        pending.erase(0, lineEnd + 1);
        // Advances over whole lines with their break, unreadable ones included, so that a bad line
        // is not met again after `Delivered`.
        batch.end += lineEnd + 1;
        // With exceptions turned off, broken JSON parses to a discarded value, which is not an
        // object either.
        if (nlohmann::json::parse(line, nullptr, false).is_object())
            batch.events.push_back(std::move(line));
        else
            ++unreadable;
    }
    ::close(handle);
    // A sealed segment is never written again: a line without its end there was torn by a crash. In the
    // newest one it may be an event being written right now.
    if (atEnd && sealed && !pending.empty()) {
        batch.end += pending.size();
        pending.clear();
        ++unreadable;
    }
    // A batch that stops at `maxEvents` never saw the end of the file, even if it took the last
    // line; the next call then returns no events but marks the end. An empty newest segment is not
    // ended, or it would be replaced again and again.
    batch.segmentEnd = atEnd && pending.empty() && (sealed || batch.end > 0);
    if (unreadable > 0)
        Log::Warning("skipping " + std::to_string(unreadable) +
                     " unreadable line(s) in the analytics outbox " + file.string() +
                     " (torn by an interrupted write)");
    return batch;
}

void AnalyticsOutbox::Delivered(const Batch& batch) {
    bool finished = false;
    std::uint64_t segment = 0, offset = 0;
    {
        const std::lock_guard lock(mutex_);
        // Dropped for room while it was being sent: the offset has moved past it already.
        if (batch.segment < segments_.front()) return;
        deliveredSegment_ = batch.segment;
        deliveredOffset_ = batch.end;
        if (batch.segmentEnd && batch.segment == segments_.front()) {
            // The newest segment is done only while nothing was added since the batch was read.
            finished = segments_.size() > 1 || currentBytes_ == batch.end;
            if (finished) {
                // The new segment comes before the removal because its number follows from the
                // last one. If 4 is the only segment, 5 is added, 4 goes and the note becomes `5
                // 0`.
                if (segments_.size() == 1) StartSegment();
                segments_.pop_front();
                deliveredSegment_ = segments_.front();
                deliveredOffset_ = 0;
            }
        }
        // Copied so that the note can be written without the mutex, and `Append` does not wait for
        // the disk.
        segment = deliveredSegment_;
        offset = deliveredOffset_;
    }
    // The offset goes down before the segment is deleted: a crash between leaves a segment that the next
    // start knows to be delivered.
    const FileProblem problem =
        deliveredFile_.Write(std::to_string(segment) + " " + std::to_string(offset) + "\n");
    // Warns once per row of failures; a successful write arms the warning again. The flag is used
    // outside the mutex, so calls of `Delivered` must not overlap.
    if (problem && !deliveredWriteFailed_)
        Log::Warning("analytics: cannot note the delivered events (" + problem.message +
                     "); they are not sent again this run, but may be by the next");
    deliveredWriteFailed_ = static_cast<bool>(problem);
    if (finished) {
        std::error_code error;
        std::filesystem::remove(SegmentFile(batch.segment), error);
    }
}

} // namespace Engine
