#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class AudioClipType : int {
    LOSE = 0,
    WIN1 = 1,
    WIN2 = 2,
    WIN3 = 3,
    SELECT_BOOSTER = 4,
    START_LEVEL = 5,
    START_WAVE = 6,
    WAVE_DONE = 7,
    MAGE_START = 9,
    MAGE_SHOOT = 10,
    MAGIC_START1 = 11,
    MAGIC_START2 = 12,
    MAGIC_FIRE_START = 13,
    NATUR_MAGIC_END = 14,
    FROST_MAGIC_END = 15,
    PHYSICS_SWORDS_END = 16,
    BOMB_EXPL = 17,
    OPEN_BUILD_MENU = 18,
    METEOR_EXPl = 19,
    ARCHER_START_ATTACK = 20,
    KNIGHT_START_ATTACK = 21,
    BUILD_TOWER = 22,
    SELL_TOWER = 23,
    UPGRADE_TOWER = 24,
    ENEMY_DIE = 25,
    REFUSED = 26,
};

template <> struct EnumMembers<AudioClipType> {
    static constexpr const char* typeName = "AudioClipType";
    static constexpr EnumMember<AudioClipType> members[] = {
        {AudioClipType::LOSE, "LOSE"},
        {AudioClipType::WIN1, "WIN1"},
        {AudioClipType::WIN2, "WIN2"},
        {AudioClipType::WIN3, "WIN3"},
        {AudioClipType::SELECT_BOOSTER, "SELECT_BOOSTER"},
        {AudioClipType::START_LEVEL, "START_LEVEL"},
        {AudioClipType::START_WAVE, "START_WAVE"},
        {AudioClipType::WAVE_DONE, "WAVE_DONE"},
        {AudioClipType::MAGE_START, "MAGE_START"},
        {AudioClipType::MAGE_SHOOT, "MAGE_SHOOT"},
        {AudioClipType::MAGIC_START1, "MAGIC_START1"},
        {AudioClipType::MAGIC_START2, "MAGIC_START2"},
        {AudioClipType::MAGIC_FIRE_START, "MAGIC_FIRE_START"},
        {AudioClipType::NATUR_MAGIC_END, "NATUR_MAGIC_END"},
        {AudioClipType::FROST_MAGIC_END, "FROST_MAGIC_END"},
        {AudioClipType::PHYSICS_SWORDS_END, "PHYSICS_SWORDS_END"},
        {AudioClipType::BOMB_EXPL, "BOMB_EXPL"},
        {AudioClipType::OPEN_BUILD_MENU, "OPEN_BUILD_MENU"},
        {AudioClipType::METEOR_EXPl, "METEOR_EXPl"},
        {AudioClipType::ARCHER_START_ATTACK, "ARCHER_START_ATTACK"},
        {AudioClipType::KNIGHT_START_ATTACK, "KNIGHT_START_ATTACK"},
        {AudioClipType::BUILD_TOWER, "BUILD_TOWER"},
        {AudioClipType::SELL_TOWER, "SELL_TOWER"},
        {AudioClipType::UPGRADE_TOWER, "UPGRADE_TOWER"},
        {AudioClipType::ENEMY_DIE, "ENEMY_DIE"},
        {AudioClipType::REFUSED, "REFUSED"},
    };
};

} // namespace Core::Configs
