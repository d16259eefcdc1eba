#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class RoadType : int {
    VAR1 = 0,
    VAR2 = 1,
    VAR3 = 2,
    VAR4 = 3,
    VAR5 = 4,
    VAR6 = 5,
    VAR7 = 6,
    VAR8 = 7,
    VAR9 = 8,
    VAR10 = 9,
    VAR11 = 10,
    VAR12 = 11,
    VAR13 = 12,
    VAR14 = 13,
    VAR15 = 14,
    VAR16 = 15,
    VAR17 = 16,
    VAR18 = 17,
    VAR19 = 18,
    VAR20 = 19,
    VAR21 = 20,
    VAR22 = 21,
    VAR23 = 22,
    VAR24 = 23,
    VAR25 = 24,
    VAR26 = 25,
    VAR27 = 26,
    VAR28 = 27,
    VAR29 = 28,
    VAR30 = 29,
    VAR31 = 30,
    VAR32 = 31,
    VAR33 = 32,
    VAR34 = 33,
    VAR35 = 34,
    VAR36 = 35,
    VAR37 = 36,
    VAR38 = 37,
    VAR39 = 38,
    VAR40 = 39,
};

template <> struct EnumMembers<RoadType> {
    static constexpr const char* typeName = "RoadType";
    static constexpr EnumMember<RoadType> members[] = {
        {RoadType::VAR1, "VAR1"},   {RoadType::VAR2, "VAR2"},   {RoadType::VAR3, "VAR3"},
        {RoadType::VAR4, "VAR4"},   {RoadType::VAR5, "VAR5"},   {RoadType::VAR6, "VAR6"},
        {RoadType::VAR7, "VAR7"},   {RoadType::VAR8, "VAR8"},   {RoadType::VAR9, "VAR9"},
        {RoadType::VAR10, "VAR10"}, {RoadType::VAR11, "VAR11"}, {RoadType::VAR12, "VAR12"},
        {RoadType::VAR13, "VAR13"}, {RoadType::VAR14, "VAR14"}, {RoadType::VAR15, "VAR15"},
        {RoadType::VAR16, "VAR16"}, {RoadType::VAR17, "VAR17"}, {RoadType::VAR18, "VAR18"},
        {RoadType::VAR19, "VAR19"}, {RoadType::VAR20, "VAR20"}, {RoadType::VAR21, "VAR21"},
        {RoadType::VAR22, "VAR22"}, {RoadType::VAR23, "VAR23"}, {RoadType::VAR24, "VAR24"},
        {RoadType::VAR25, "VAR25"}, {RoadType::VAR26, "VAR26"}, {RoadType::VAR27, "VAR27"},
        {RoadType::VAR28, "VAR28"}, {RoadType::VAR29, "VAR29"}, {RoadType::VAR30, "VAR30"},
        {RoadType::VAR31, "VAR31"}, {RoadType::VAR32, "VAR32"}, {RoadType::VAR33, "VAR33"},
        {RoadType::VAR34, "VAR34"}, {RoadType::VAR35, "VAR35"}, {RoadType::VAR36, "VAR36"},
        {RoadType::VAR37, "VAR37"}, {RoadType::VAR38, "VAR38"}, {RoadType::VAR39, "VAR39"},
        {RoadType::VAR40, "VAR40"},
    };
};

} // namespace Core::Configs
