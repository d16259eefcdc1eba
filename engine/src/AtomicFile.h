#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Why a file could not be written: the whole message for the log and the system's reason alone
/// ("No space left on device") for the player. Empty when nothing went wrong.
struct FileProblem final {
    std::string message;
    std::string reason;
    int code = 0; // the errno behind it

    explicit operator bool() const { return !message.empty(); }
};

/// Replaces one file by new text so that a crash at any instant leaves the old file or the new one whole.
/// The text goes to a temp file of a name no one else uses, created beside the file with O_EXCL and
/// O_NOFOLLOW (a planted file or link is never written through), flushed, then renamed over the file,
/// and the folder is flushed. The folder stays open between writes, so a save costs one file and one
/// folder flush and no path lookups.
class AtomicFile final {
public:
    /// A writer of `file`; nothing is touched before the first `Write`.
    explicit AtomicFile(std::filesystem::path file);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    /// Replaces the file by `text`, creating its folder when missing. On failure the old file is kept and
    /// the temp file removed.
    FileProblem Write(const std::string& text);
    /// The file written.
    const std::filesystem::path& File() const { return file_; }

    /// Whether `name` (a file name without folder) is a temp file that a writer of `file` makes.
    static bool IsTempOf(const std::filesystem::path& file, const std::string& name);
    /// One `Write` of `text` to `file` by a writer made for it.
    static FileProblem Replace(const std::filesystem::path& file, const std::string& text);
    /// Writes all of `text` to the open file `handle`, going on after interruptions; false with errno set
    /// when it cannot.
    static bool WriteAll(int handle, std::string_view text);
    /// The problem "<what>: <the reason errno gives>".
    static FileProblem SystemProblem(const std::string& what);

private:
    FileProblem OpenFolder();
    FileProblem WriteOnce(const std::string& text);

    std::filesystem::path file_;
    std::filesystem::path folder_;
    int folderHandle_ = -1;
    unsigned tempCount_ = 0;
};

} // namespace Engine
