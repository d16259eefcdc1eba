#pragma once

#include "engine/Log.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// Log lines are dropped: the damage each input reports would bury the fuzzer's own output.
inline bool SilenceLog() {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    return true;
}

// A folder of the fuzz target's own, in memory where the machine has it: saves flush, and flushes to a
// disk would make every input slow.
class FuzzFolder final {
public:
    explicit FuzzFolder(const std::string& name) {
        const std::filesystem::path shm = "/dev/shm";
        path_ = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                ("pathkeep-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        SilenceLog();
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;
    ~FuzzFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    const std::filesystem::path& Path() const { return path_; }

    // Empties the folder and writes `size` bytes of `data` to `relative` in it.
    std::filesystem::path Fresh(const std::filesystem::path& relative, const uint8_t* data,
                                size_t size) const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path_, error))
            std::filesystem::remove_all(entry.path(), error);
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path(), error);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

private:
    std::filesystem::path path_;
};
