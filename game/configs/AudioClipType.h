/*
 * Gives each sound effect a named id, so that callers pick a sound by member and the sounds config
 * decides which clip it is. SoundController::Play takes the member and looks the clip up, so a new
 * member also needs its entry in that config, or playing it raises the lookup error. The members
 * are written once, in a list macro that the enum and PATHKEEP_ENUM_MEMBERS both use.
 */
#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

// Each number is explicit and 8 is unused: WAVE_DONE is 7 and MAGE_START is 9. A new member can
// take 27 at the end without moving the others. Each line but the last needs its closing
// backslash, since the macro ends at the first line without one. METEOR_EXPl ends in a lower-case
// L, unlike BOMB_EXPL, and code has to spell it so.
#define AUDIO_CLIP_TYPE_MEMBERS(X)                                                                           \
    X(LOSE, 0)                                                                                               \
    X(WIN1, 1)                                                                                               \
    X(WIN2, 2)                                                                                               \
    X(WIN3, 3)                                                                                               \
    X(SELECT_BOOSTER, 4)                                                                                     \
    X(START_LEVEL, 5)                                                                                        \
    X(START_WAVE, 6)                                                                                         \
    X(WAVE_DONE, 7)                                                                                          \
    X(MAGE_START, 9)                                                                                         \
    X(MAGE_SHOOT, 10)                                                                                        \
    X(MAGIC_START1, 11)                                                                                      \
    X(MAGIC_START2, 12)                                                                                      \
    X(MAGIC_FIRE_START, 13)                                                                                  \
    X(NATUR_MAGIC_END, 14)                                                                                   \
    X(FROST_MAGIC_END, 15)                                                                                   \
    X(PHYSICS_SWORDS_END, 16)                                                                                \
    X(BOMB_EXPL, 17)                                                                                         \
    X(OPEN_BUILD_MENU, 18)                                                                                   \
    X(METEOR_EXPl, 19)                                                                                       \
    X(ARCHER_START_ATTACK, 20)                                                                               \
    X(KNIGHT_START_ATTACK, 21)                                                                               \
    X(BUILD_TOWER, 22)                                                                                       \
    X(SELL_TOWER, 23)                                                                                        \
    X(UPGRADE_TOWER, 24)                                                                                     \
    X(ENEMY_DIE, 25)                                                                                         \
    X(REFUSED, 26)

// The list calls the macro it is given once per member, with the name and the number.
enum class AudioClipType : int { AUDIO_CLIP_TYPE_MEMBERS(PATHKEEP_ENUMERATOR) };

// Has to stand before the #undef, because it still needs the list. Afterwards the list macro is
// gone and cannot leak into files that include this one.
PATHKEEP_ENUM_MEMBERS(AudioClipType, AUDIO_CLIP_TYPE_MEMBERS)
#undef AUDIO_CLIP_TYPE_MEMBERS

} // namespace Core::Configs
