/*
 * Turns dotted text into up to four integers and back, and orders versions by them. Parsing is
 * strict: one bad component rejects the whole text.
 */
#include "core/Version.h"

#include <charconv>

namespace Core::State {

std::optional<Version> Version::Parse(std::string_view text) {
    Version version;
    version.count_ = 0;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Rejects a fifth component and empty ones, as in "1..2" or the end of "1.0.".
        if (version.count_ == 4 || part.empty()) return std::nullopt;
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check catches trailing characters such as "5b", which from_chars would read as
        // 5; too large a number sets ec.
        if (ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        version.parts_[static_cast<size_t>(version.count_++)] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (version.count_ < 2) return std::nullopt;
    return version;
}

std::string Version::ToString() const {
    std::string text;
    for (int i = 0; i < count_; ++i) {
        if (i > 0) text += '.';
        text += std::to_string(parts_[static_cast<size_t>(i)]);
    }
    return text;
}

bool operator<(const Version& a, const Version& b) {
    for (size_t i = 0; i < 4; ++i) {
        bool aHas = static_cast<int>(i) < a.count_;
        bool bHas = static_cast<int>(i) < b.count_;
        // With "1.0" against "1.0.5", the third step finds only b present, so a is lower; if both
        // run out they are equal and the result is false.
        if (!aHas || !bHas) return !aHas && bHas;
        if (a.parts_[i] != b.parts_[i]) return a.parts_[i] < b.parts_[i];
    }
    return false;
}

} // namespace Core::State
