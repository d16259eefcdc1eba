/*
 * Replaces a file through a temp file in the same folder. Write opens the folder on first use and
 * hands the text to WriteOnce, which creates, fills, flushes and renames the temp file relative to
 * that open folder handle. If the folder has gone since it was opened, Write reopens it by path
 * and tries once more. Failures travel back as a FileProblem, and an empty one means success.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Engine {
namespace {

// The temp name of a writer: the pid keeps processes apart, the count the writes of one process.
constexpr const char* TempMark = ".tmp-";
constexpr int MaxTempAttempts = 100;

} // namespace

// The folder is taken from file_, already initialised because it is declared first. A bare name
// such as "save.json" has no parent path and gets ".".
AtomicFile::AtomicFile(std::filesystem::path file)
    : file_(std::move(file)), folder_(file_.has_parent_path() ? file_.parent_path() : ".") {}

bool AtomicFile::WriteAll(int handle, std::string_view text) {
    // A write may take only part of the text: if 4 of 10 bytes go through, the next call starts at
    // offset 4 and asks for 6.
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(handle, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes is no system error and leaves errno unset, so one is supplied
            // for SystemProblem to report.
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

FileProblem AtomicFile::SystemProblem(const std::string& what) {
    // Copied first, because building the strings below may change errno.
    const int error = errno;
    return {what + ": " + std::strerror(error), std::strerror(error), error};
}

AtomicFile::~AtomicFile() {
    if (folderHandle_ >= 0) ::close(folderHandle_);
}

bool AtomicFile::IsTempOf(const std::filesystem::path& file, const std::string& name) {
    const std::string base = file.filename().string();
    // Versions before unique temp names used "<file>.tmp".
    return name == base + ".tmp" || name.rfind(base + TempMark, 0) == 0;
}

FileProblem AtomicFile::Replace(const std::filesystem::path& file, const std::string& text) {
    return AtomicFile(file).Write(text);
}

// Drops any handle held before, so reopening leaks none. After a failure the handle stays -1, and
// the next Write tries to open the folder again.
FileProblem AtomicFile::OpenFolder() {
    if (folderHandle_ >= 0) ::close(folderHandle_);
    folderHandle_ = -1;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error)
        return {"cannot create folder " + folder_.string() + ": " + error.message(), error.message(),
                error.value()};
    folderHandle_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderHandle_ < 0) return SystemProblem("cannot open folder " + folder_.string());
    return {};
}

FileProblem AtomicFile::Write(const std::string& text) {
    if (folderHandle_ < 0)
        if (FileProblem problem = OpenFolder()) return problem;
    FileProblem problem = WriteOnce(text);
    // The folder was removed or replaced since it was opened: find it again by its path once.
    if (problem.code == ENOENT) {
        if (FileProblem reopened = OpenFolder()) return reopened;
        problem = WriteOnce(text);
    }
    return problem;
}

FileProblem AtomicFile::WriteOnce(const std::string& text) {
    const std::string name = file_.filename().string();
    std::string temp;
    int handle = -1;
    // With pid 42 the first name for "save.json" is "save.json.tmp-42-1". If a leftover file has
    // that name, O_EXCL fails with EEXIST and the next count is tried; other errors end the loop
    // at once.
    for (int attempt = 0; attempt < MaxTempAttempts && handle < 0; ++attempt) {
        temp = name + TempMark + std::to_string(::getpid()) + "-" + std::to_string(++tempCount_);
        handle =
            ::openat(folderHandle_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (handle < 0 && errno != EEXIST) break;
    }
    if (handle < 0) return SystemProblem("cannot create " + (folder_ / temp).string());

    FileProblem problem;
    // The data must be on disk before the rename, or a crash could leave the file's name on
    // incomplete contents.
    if (!WriteAll(handle, text) || ::fdatasync(handle) != 0)
        problem = SystemProblem("cannot write " + (folder_ / temp).string());
    // The handle is closed even after a failed write, but the earlier problem is the one kept.
    if (::close(handle) != 0 && !problem)
        problem = SystemProblem("cannot write " + (folder_ / temp).string());
    if (!problem && ::renameat(folderHandle_, temp.c_str(), folderHandle_, name.c_str()) != 0)
        problem = SystemProblem("cannot rename " + (folder_ / temp).string() + " over " + file_.string());
    if (problem) {
        ::unlinkat(folderHandle_, temp.c_str(), 0);
        return problem;
    }
    // The rename is on disk only once the folder's entries are.
    if (::fsync(folderHandle_) != 0) return SystemProblem("cannot flush folder " + folder_.string());
    return {};
}

} // namespace Engine
