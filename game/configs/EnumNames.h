#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Core::Configs {

template <class E> struct EnumMember {
    E value;
    const char* name;
};

/// Specialised next to each enumeration: `typeName` and a constexpr array `members` of every member in
/// declaration order. Configs, saved records and the event trace all name members through it.
template <class E> struct EnumMembers;

/// The member name of `value`; throws std::invalid_argument when no member has that value.
template <class E> const char* EnumName(E value) {
    for (const auto& member : EnumMembers<E>::members) {
        if (member.value == value) return member.name;
    }
    throw std::invalid_argument(std::string("no member of ") + EnumMembers<E>::typeName + " has the value " +
                                std::to_string(static_cast<long long>(value)));
}

/// The member named exactly `name`, or nothing.
template <class E> std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& member : EnumMembers<E>::members) {
        if (name == member.name) return member.value;
    }
    return std::nullopt;
}

} // namespace Core::Configs
