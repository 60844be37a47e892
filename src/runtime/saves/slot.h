#pragma once

// The life cycle of the settings file and of a save slot, and how the slot screens describe a slot.

#include <array>
#include <string>
#include <string_view>

#include "runtime/saves/store.h"

namespace vm {

// The settings keys that mark slots 1 to 3 as in use.
inline constexpr std::array<std::string_view, slot_count> slot_busy_keys{"savefile_one_busy", "savefile_two_busy",
                                                                         "savefile_three_busy"};

// Saves new settings: the defaults, in the player's own language. Whatever the settings were made anew for (a first
// run, settings that were lost, or ones that a full disk never took), each slot that holds a game is marked as in
// use, and the first of them is chosen.
void create_settings_savefile();
// Marks each slot that holds a game as in use, and chooses the first of them when none is chosen. Settings of an
// earlier generation may be from before a slot was started, and would show that slot as empty to a new game; so may
// settings whose save a full disk refused as the slot's game began. Says whether it changed anything.
bool mark_started_slots();

// Rebuilds each missing file of the chosen slot from its defaults, then loads the global map and the current level.
// Changes that were not saved are lost. The story hands over to a fresh level like this:
//     savegame_global();
//     clear_savefile("3");
//     create_and_load_savefile();
//     go_to_room_with_loader("level_2_0", "level_3_0");
void create_and_load_savefile();
// Starts that level afresh, in memory and in its file, with its empty inventory as the current one.
void reset_level_savefile(LevelIndex index);
void reset_global_savefile();

// Deletes the global file and every level file of the chosen slot.
void clear_chosen_slot();
// Deletes all three slots and the settings, then starts over with a fresh slot 1 chosen.
void dev_clear_all_saves();

// The frame of the slot's picture.
int get_thumbnail_from_level_index(LevelIndex index);
// A "last_saved_time" as "5/3/2027 09:07".
std::string get_datetime_in_readable_format(double time);

}  // namespace vm
