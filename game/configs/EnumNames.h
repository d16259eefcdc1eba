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

/// Each enumeration header provides a specialisation with a constexpr array `members` of every member in
/// declaration order ({value, "NAME"}), and optionally its `typeName` for messages. Configs, saved records
/// and the event trace all name members through it.
template <class E> struct EnumMembers;

// An enumeration and its names come from one list macro of `X(NAME, value)` entries: the enumeration's
// body is `LIST(PATHKEEP_ENUMERATOR)`, and `PATHKEEP_ENUM_MEMBERS(E, LIST)` then writes its table, so a
// member can never be missing from the table, misspelt in it or out of order.
#define PATHKEEP_ENUMERATOR(name, value) name = value,
#define PATHKEEP_ENUM_MEMBER(name, value) {Enum::name, #name},
#define PATHKEEP_ENUM_MEMBERS(E, LIST)                                                                       \
    template <> struct EnumMembers<E> {                                                                      \
        using Enum = E;                                                                                      \
        static constexpr const char* typeName = #E;                                                          \
        static constexpr EnumMember<E> members[] = {LIST(PATHKEEP_ENUM_MEMBER)};                             \
    };

/// The enumeration's `typeName`, or a generic word when its member list gives none.
template <class E> const char* EnumTypeName() {
    if constexpr (requires { EnumMembers<E>::typeName; })
        return EnumMembers<E>::typeName;
    else
        return "the enumeration";
}

/// The member name of `value`; throws std::invalid_argument when no member has that value.
template <class E> const char* EnumName(E value) {
    for (const auto& member : EnumMembers<E>::members) {
        if (member.value == value) return member.name;
    }
    throw std::invalid_argument(std::string("no member of ") + EnumTypeName<E>() + " has the value " +
                                std::to_string(static_cast<long long>(value)));
}

/// The member named exactly `name`, or nothing.
template <class E> std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& member : EnumMembers<E>::members) {
        if (name == member.name) return member.value;
    }
    return std::nullopt;
}

/// `message` with "{0}" replaced by the member name of `value`, or by its number when no member has it, so
/// a lookup miss can always be reported.
template <class E> std::string WithMemberName(std::string_view message, E value) {
    std::string text(message);
    auto at = text.find("{0}");
    if (at == std::string::npos) return text;
    std::string name = std::to_string(static_cast<long long>(value));
    for (const auto& member : EnumMembers<E>::members) {
        if (member.value == value) name = member.name;
    }
    return text.replace(at, 3, name);
}

} // namespace Core::Configs
