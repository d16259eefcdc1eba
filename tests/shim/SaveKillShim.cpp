// Loaded into the game with LD_PRELOAD by the crash test. It numbers the file system calls the game makes
// in one folder, two events a call (before it and after it), and with SAVEKILL_AT=N kills the process
// with SIGKILL at event N; a write killed before it first writes half of its bytes, as a crash in the
// middle of it would. With SAVEKILL_RECORD=FILE it writes down every call instead, and the text each
// rename puts in place of the store file.
//
// SAVEKILL_DIR   the folder watched (an absolute path)
// SAVEKILL_AT    the event to die at
// SAVEKILL_RECORD where to write the calls down

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <class F> F Real(const char* name) { return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name)); }

struct Watch {
    std::string folder;
    long killAt = -1;
    int record = -1;
    std::atomic<long> events{0};
    std::mutex mutex;
    std::set<int> files;   // open handles of files in the folder
    std::set<int> folders; // open handles of the folder and the folders in it

    Watch() {
        if (const char* dir = std::getenv("SAVEKILL_DIR")) folder = dir;
        if (const char* at = std::getenv("SAVEKILL_AT")) killAt = std::atol(at);
        if (const char* file = std::getenv("SAVEKILL_RECORD"))
            record = Real<int (*)(const char*, int, ...)>("open")(
                file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
};

Watch& TheWatch() {
    static Watch watch;
    return watch;
}

bool InFolder(const char* path) {
    const std::string& folder = TheWatch().folder;
    return !folder.empty() && path && std::strncmp(path, folder.c_str(), folder.size()) == 0 &&
           (path[folder.size()] == '/' || path[folder.size()] == '\0');
}

bool Watched(int handle) {
    Watch& watch = TheWatch();
    const std::lock_guard lock(watch.mutex);
    return watch.files.contains(handle) || watch.folders.contains(handle);
}

bool WatchedFolder(int handle) {
    Watch& watch = TheWatch();
    const std::lock_guard lock(watch.mutex);
    return watch.folders.contains(handle);
}

void Note(const std::string& line) {
    Watch& watch = TheWatch();
    if (watch.record < 0) return;
    const std::string text = line + "\n";
    static const auto write = Real<ssize_t (*)(int, const void*, size_t)>("write");
    const std::lock_guard lock(watch.mutex);
    (void)!write(watch.record, text.data(), text.size());
}

// The next event's number; the process dies here when it is the chosen one.
long Event(const std::string& what) {
    Watch& watch = TheWatch();
    const long event = ++watch.events;
    Note(std::to_string(event) + " " + what);
    if (event == watch.killAt) ::raise(SIGKILL);
    return event;
}

void Opened(int handle, int flags) {
    if (handle < 0) return;
    Watch& watch = TheWatch();
    const std::lock_guard lock(watch.mutex);
    (flags & O_DIRECTORY ? watch.folders : watch.files).insert(handle);
}

std::string ReadAll(int folder, const char* name) {
    static const auto openat = Real<int (*)(int, const char*, int, ...)>("openat");
    static const auto read = Real<ssize_t (*)(int, void*, size_t)>("read");
    static const auto close = Real<int (*)(int)>("close");
    std::string text;
    const int handle = openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (handle < 0) return text;
    char buffer[4096];
    for (ssize_t n; (n = read(handle, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(handle);
    return text;
}

// Written down for every rename onto the store file: the text that becomes the store.
void NoteStore(long event, int folder, const char* from, const char* to) {
    const char* leaf = std::strrchr(to, '/');
    if (std::strcmp(leaf ? leaf + 1 : to, "prefs.json") != 0) return;
    std::string line = "store " + std::to_string(event) + " ";
    for (const char c : ReadAll(folder, from)) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "%02x", static_cast<unsigned char>(c));
        line += escaped;
    }
    Note(line);
}

// Runs `call` between its two events, keeping the errno it left.
template <class F> auto Around(const std::string& what, F call) {
    Event(what);
    const auto result = call();
    const int error = errno;
    Event(what + " done");
    errno = error;
    return result;
}

int OpenIn(int folder, const char* path, int flags, mode_t mode) {
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    if (!WatchedFolder(folder) && !InFolder(path)) return real(folder, path, flags, mode);
    const int handle = Around(std::string("open ") + path, [&] { return real(folder, path, flags, mode); });
    Opened(handle, flags);
    return handle;
}

int HandleCall(const char* name, int handle) {
    const auto real = Real<int (*)(int)>(name);
    if (!Watched(handle)) return real(handle);
    return Around(name, [&] { return real(handle); });
}

int PathCall(const char* name, const char* path, int (*real)(const char*)) {
    if (!InFolder(path)) return real(path);
    return Around(std::string(name) + " " + path, [&] { return real(path); });
}

int RenameIn(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    if (!WatchedFolder(fromFolder) && !InFolder(from) && !InFolder(to))
        return real(fromFolder, from, toFolder, to);
    NoteStore(TheWatch().events + 1, fromFolder, from, to);
    return Around(std::string("rename ") + from + " " + to,
                  [&] { return real(fromFolder, from, toFolder, to); });
}

// The mode argument is there only when the flags create a file.
#define PATHKEEP_MODE_OF(flags)                                                                              \
    mode_t mode = 0;                                                                                         \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                                   \
        va_list modes;                                                                                       \
        va_start(modes, flags);                                                                              \
        mode = va_arg(modes, mode_t);                                                                        \
        va_end(modes);                                                                                       \
    }

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    PATHKEEP_MODE_OF(flags)
    return OpenIn(AT_FDCWD, path, flags, mode);
}
int open64(const char* path, int flags, ...) {
    PATHKEEP_MODE_OF(flags)
    return OpenIn(AT_FDCWD, path, flags, mode);
}
int openat(int folder, const char* path, int flags, ...) {
    PATHKEEP_MODE_OF(flags)
    return OpenIn(folder, path, flags, mode);
}
int openat64(int folder, const char* path, int flags, ...) {
    PATHKEEP_MODE_OF(flags)
    return OpenIn(folder, path, flags, mode);
}

ssize_t write(int handle, const void* data, size_t size) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (!Watched(handle)) return real(handle, data, size);
    Watch& watch = TheWatch();
    // A crash in the middle of a write leaves part of it behind.
    if (watch.events + 1 == watch.killAt && size > 1) real(handle, data, size / 2);
    return Around("write " + std::to_string(size), [&] { return real(handle, data, size); });
}

int fsync(int handle) { return HandleCall("fsync", handle); }
int fdatasync(int handle) { return HandleCall("fdatasync", handle); }

int close(int handle) {
    static const auto real = Real<int (*)(int)>("close");
    if (!Watched(handle)) return real(handle);
    {
        Watch& watch = TheWatch();
        const std::lock_guard lock(watch.mutex);
        watch.files.erase(handle);
        watch.folders.erase(handle);
    }
    return Around("close", [&] { return real(handle); });
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    return RenameIn(fromFolder, from, toFolder, to);
}
int rename(const char* from, const char* to) { return RenameIn(AT_FDCWD, from, AT_FDCWD, to); }

int unlinkat(int folder, const char* path, int flags) {
    static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    if (!WatchedFolder(folder) && !InFolder(path)) return real(folder, path, flags);
    return Around(std::string("unlink ") + path, [&] { return real(folder, path, flags); });
}
int unlink(const char* path) { return PathCall("unlink", path, Real<int (*)(const char*)>("unlink")); }
int remove(const char* path) { return PathCall("remove", path, Real<int (*)(const char*)>("remove")); }

int mkdir(const char* path, mode_t mode) {
    static const auto real = Real<int (*)(const char*, mode_t)>("mkdir");
    if (!InFolder(path)) return real(path, mode);
    return Around(std::string("mkdir ") + path, [&] { return real(path, mode); });
}

} // extern "C"
