#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace Engine {

struct FedInput;

/// Writes the input fed to the game as an `InputScript` that replays it: every piece of input stamped
/// with the tick that samples it, the screen size it was made at, and the game clock's readings the
/// game acted on. Each line is flushed at once, so a session that crashes still leaves its script.
class InputRecorder final {
public:
    /// Starts writing `file` (replacing it), opening with `header` as comment lines. Throws
    /// `std::runtime_error` naming the file when it cannot be written.
    InputRecorder(const std::filesystem::path& file, const std::string& header);
    /// Ends the script on the tick the run stopped at and stops listening to the input.
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Notes a reading of the game clock that the game acted on during this tick, `span` after the
    /// previous such reading (or the start of the run).
    void RecordClock(std::chrono::duration<double> span);

private:
    void Record(const FedInput& input);
    void Write(int64_t tick, const std::string& command);
    void WriteScreenIfChanged(int64_t tick);

    std::FILE* file_ = nullptr;
    int64_t clockNanoseconds_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

} // namespace Engine
