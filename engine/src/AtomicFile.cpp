#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Engine {
namespace {

std::string WithErrno(const std::string& what) { return what + ": " + std::strerror(errno); }

} // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create folder " + folder.string() + ": " + error.message();

    std::filesystem::path temp = file;
    temp += ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return WithErrno("cannot create " + temp.string());
    std::string problem;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0 ||
        ::fsync(::fileno(out)) != 0)
        problem = WithErrno("cannot write " + temp.string());
    if (std::fclose(out) != 0 && problem.empty()) problem = WithErrno("cannot write " + temp.string());
    if (problem.empty() && std::rename(temp.c_str(), file.c_str()) != 0)
        problem = WithErrno("cannot rename " + temp.string() + " over it");
    if (!problem.empty()) {
        std::filesystem::remove(temp, error);
        return problem;
    }

    // The rename is on disk only once the folder's entries are.
    const int folderHandle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderHandle < 0 || ::fsync(folderHandle) != 0)
        problem = WithErrno("cannot flush folder " + folder.string());
    if (folderHandle >= 0) ::close(folderHandle);
    return problem;
}

} // namespace Engine
