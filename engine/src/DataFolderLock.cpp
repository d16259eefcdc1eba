/*
 * Holds an exclusive lock on a file in the data folder for the object's lifetime. A lock held
 * elsewhere throws, while any other failure only logs a warning and leaves the object without a
 * lock.
 */
#include "engine/DataFolderLock.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

namespace {

// Zero when the lock is taken, else the errno that kept it.
int TryLock(int handle) {
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    // An error here is not checked: if the folder is missing, the open below fails and gives the
    // reason.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / "pathkeep.lock";
    // Close-on-exec matters because a started program inheriting the descriptor would keep the
    // lock held after this one closes it.
    const int handle = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    const int reason = handle < 0 ? errno : TryLock(handle);
    if (reason == 0) {
        handle_ = handle;
        return;
    }
    if (handle >= 0) ::close(handle);
    if (reason == EWOULDBLOCK) throw DataFolderBusy("another Pathkeep is using " + folder.string());
    Log::Warning("cannot lock the data folder " + folder.string() + " (" + std::strerror(reason) +
                 "); another copy of the game could use it at the same time");
}

DataFolderLock::~DataFolderLock() {
    if (handle_ >= 0) ::close(handle_);
}

} // namespace Engine
