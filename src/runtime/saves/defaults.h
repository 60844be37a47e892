#pragma once

// What a new installation and a new slot hold.

#include <array>

#include "platform/value.h"
#include "runtime/levels.h"

namespace vm {

// The levels that have a map in this episode, in the story's order.
inline constexpr std::array<LevelIndex, 7> saved_levels{"1", "cs1", "2", "3", "cs2", "4", "5"};
// Those of later episodes, which have only a file name so far.
inline constexpr std::array<LevelIndex, 12> later_levels{"6",  "7",  "8",  "9",  "10", "11",
                                                         "12", "13", "14", "15", "16", "17"};

ValueMap default_settings_map();
ValueMap default_global_map();
// With an empty inventory.
ValueMap default_level_map(LevelIndex index);

}  // namespace vm
