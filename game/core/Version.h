#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Core::State {

/// A dotted version number of two to four non-negative components (major.minor[.build[.revision]]).
/// Compared component by component; a missing component is lower than any present one.
class Version final {
public:
    /// Version 0.0.
    Version() = default;
    /// Reads "1.0.05" (= 1.0.5); nothing when the text is not such a version.
    static std::optional<Version> Parse(std::string_view text);

    /// The dotted form, without leading zeros.
    std::string ToString() const;

    friend bool operator==(const Version& a, const Version& b) = default;
    friend bool operator<(const Version& a, const Version& b);

private:
    std::array<int, 4> parts_{};
    int count_ = 2;
};

} // namespace Core::State
