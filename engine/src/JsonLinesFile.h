#pragma once

#include "AtomicFile.h"

#include <string_view>

namespace Engine {

/// A file of one JSON object a line that only ever grows at its end (the analytics outbox, the kept
/// damaged records). A crash mid-write can leave its last line torn; the next line never joins it.
class JsonLinesFile final {
public:
    JsonLinesFile() = delete;

    /// Appends `line` (no line break inside) and a line break in one write to `handle` (open for reading
    /// too), starting a new line first when the last one was left without its end. With `flush` the text is
    /// on disk before it returns; without, it has been handed to the system.
    static FileProblem Append(int handle, std::string_view line, bool flush, const std::string& name);
};

} // namespace Engine
