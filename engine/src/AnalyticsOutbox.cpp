#include "AnalyticsOutbox.h"

#include "engine/Log.h"

#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// A crash mid-write can leave the last line without its end; a new line must not be glued to it.
bool EndsWithLineBreak(int handle) {
    struct stat status {};
    if (::fstat(handle, &status) != 0 || status.st_size == 0) return true;
    char last = '\n';
    return ::pread(handle, &last, 1, status.st_size - 1) != 1 || last == '\n';
}

bool WriteAll(int handle, const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(handle, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path file) : file_(std::move(file)) {}

const std::filesystem::path& AnalyticsOutbox::File() const { return file_; }

bool AnalyticsOutbox::Append(std::string_view line) {
    const std::lock_guard lock(mutex_);
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) {
        Log::Error("cannot create the analytics folder " + file_.parent_path().string() + ": " +
                   error.message());
        return false;
    }
    // Opened per event: the sender replaces the file when it removes what was delivered.
    const int handle = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (handle < 0) {
        Log::Error(SystemError("cannot open the analytics outbox " + file_.string()));
        return false;
    }
    std::string text = EndsWithLineBreak(handle) ? "" : "\n";
    text.append(line);
    text += '\n';
    // One write: a crash leaves every earlier line whole.
    bool written = WriteAll(handle, text);
    if (!written) Log::Error(SystemError("cannot write the analytics outbox " + file_.string()));
    if (::close(handle) != 0 && written) {
        Log::Error(SystemError("cannot write the analytics outbox " + file_.string()));
        written = false;
    }
    return written;
}

AnalyticsOutbox::Batch AnalyticsOutbox::Front(std::size_t maxEvents) {
    const std::lock_guard lock(mutex_);
    Batch batch;
    std::ifstream in(file_, std::ios::binary);
    int unreadable = 0;
    std::string line;
    while (batch.events.size() < maxEvents && std::getline(in, line)) {
        batch.bytes += line.size() + (in.eof() ? 0 : 1);
        if (const auto event = nlohmann::json::parse(line, nullptr, false); event.is_object())
            batch.events.push_back(std::move(line));
        else
            ++unreadable;
    }
    if (unreadable > 0)
        Log::Warning("skipping " + std::to_string(unreadable) +
                     " unreadable line(s) in the analytics outbox " + file_.string() +
                     " (torn by an interrupted write)");
    return batch;
}

bool AnalyticsOutbox::Remove(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    if (!in || content.size() < bytes) {
        Log::Error("the analytics outbox " + file_.string() + " shrank while its events were being sent");
        return false;
    }
    const FileProblem problem = AtomicFile::Replace(file_, content.substr(bytes));
    if (!problem) return true;
    Log::Error("cannot remove delivered events from the analytics outbox " + file_.string() + ": " + problem.message);
    return false;
}

} // namespace Engine
