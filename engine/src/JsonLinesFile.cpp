/*
 * Appends one record as a line to an open file, first ending a last line that was cut short.
 */
#include "JsonLinesFile.h"

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

bool EndsWithLineBreak(int handle) {
    struct stat status {};
    // An empty file needs no break, and one whose size can't be read is treated alike.
    if (::fstat(handle, &status) != 0 || status.st_size == 0) return true;
    char last = '\n';
    // pread leaves the handle's file position alone; a failed read counts as a finished line.
    return ::pread(handle, &last, 1, status.st_size - 1) != 1 || last == '\n';
}

} // namespace

FileProblem JsonLinesFile::Append(int handle, std::string_view line, bool flush, const std::string& name) {
    std::string text = EndsWithLineBreak(handle) ? "" : "\n";
    text.append(line);
    text += '\n';
    // One write: a crash leaves every earlier line whole.
    if (!AtomicFile::WriteAll(handle, text)) return AtomicFile::SystemProblem("cannot write " + name);
    if (flush && ::fdatasync(handle) != 0) return AtomicFile::SystemProblem("cannot flush " + name);
    return {};
}

} // namespace Engine
