#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Core::Configs {

/// Specialised by every enumeration header: `static constexpr std::array members` of {value, "NAME"}.
template <class E> struct EnumMembers;

/// The member name of an enumeration value; throws std::invalid_argument for an unlisted value.
template <class E> const char* EnumName(E value) {
    for (const auto& [member, name] : EnumMembers<E>::members)
        if (member == value) return name;
    throw std::invalid_argument("not a member of the enumeration: " + std::to_string(static_cast<long long>(value)));
}

/// The value of a member name, or nothing.
template <class E> std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& [member, memberName] : EnumMembers<E>::members)
        if (name == memberName) return member;
    return std::nullopt;
}

} // namespace Core::Configs
