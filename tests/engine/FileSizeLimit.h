#pragma once

#include <csignal>

#include <sys/resource.h>

// Makes every write past `bytes` into a file fail with EFBIG, as a full disk would, whoever runs the test
// (root included), until it goes out of scope.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit before_{};
    void (*oldHandler_)(int);
};
