#pragma once

#include <cstdio>
#include <string>

#include <sys/wait.h>

// What a shell command printed on its standard output and the status it exited with (-1 if killed).
struct ShellResult {
    int status = -1;
    std::string output;
};

inline ShellResult Shell(const std::string& command) {
    ShellResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A path or word as one single-quoted shell word.
inline std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
