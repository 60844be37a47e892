#pragma once

// What follows from a room's name.

#include <string>
#include <string_view>

namespace vm {

// "1" to "17", "cs1", "cs2", "prologue", "prologue_new", "test_room", "end_of_ep" or "unknown". The functions here
// return views of static text, which may be kept.
using LevelIndex = std::string_view;

// Picks a room's input controllers, and how Tavi's lines are shown.
enum class RoomType { first_person, globe, spiral, menu, cutscene, normal };
enum class LevelMode { awake, dream };

// "level_1_0_2" gives "1", "level_12_1" gives "12", "cutscene_1_0" gives "cs1".
LevelIndex return_index_based_on_room_id(std::string_view room);

// The room being entered or played, and the room left for it, as the global map has them.
std::string current_level_get();
std::string previous_level_get();
// Of those saved names, and not of the room on screen.
LevelIndex get_current_level_index();
LevelIndex get_previous_level_index();

RoomType room_type_of(std::string_view room);
// Of the room on screen.
RoomType get_room_type();

// Of the current level, unless g_override_room_mode forces one.
LevelMode get_level_mode();

}  // namespace vm
