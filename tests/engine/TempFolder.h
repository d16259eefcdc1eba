/*
 * Gives a test its own folder under the system's temp directory and small helpers to write and
 * read whole files there. The constructor makes the folder and the destructor deletes it; copying
 * is disabled because two owners would delete the same folder. It needs a running test, whose name
 * it uses.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

// A fresh folder for the running test, removed with everything in it when the test ends.
class TempFolder final {
public:
    TempFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Names of parameterised tests contain slashes, which would turn into nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        path_ =
            std::filesystem::temp_directory_path() / ("pathkeep-" + name + "-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left this folder behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The error code form does not throw on a failed removal, as a destructor should not.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    const std::filesystem::path& Path() const { return path_; }

    // Writes `text` to `relative` under the folder, creating its parent folders.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // A missing file gives an empty string, just like an empty file.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path path_;
};
