/*
 * Turns room names into a level index, a room type and a level mode, by testing characters at
 * fixed positions and searching fixed tables. The index and the mode of the current level start
 * from the name in the save store, while get_room_type() starts from the room on screen, so the
 * two need not agree.
 */
#include "runtime/levels.h"

#include <algorithm>
#include <utility>

#include "platform/world/room.h"
#include "runtime/globals.h"
#include "runtime/saves/store.h"

namespace vm {
namespace {

constexpr LevelIndex one_digit_levels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
// Indexed by the second digit, so entry 0 is "10"; a chapter 18 needs a new entry here and a wider
// range check in the lookup.
constexpr LevelIndex two_digit_levels[] = {"10", "11", "12", "13", "14", "15", "16", "17"};
// This is 6, the position of the first digit in "level_12_1".
constexpr std::size_t level_number_at = std::string_view("level_").size();

constexpr std::pair<std::string_view, LevelIndex> named_levels[] = {
    {"cutscene_1_0", "cs1"},    {"cutscene_2_0", "cs2"},  {"end_of_ep", "end_of_ep"},
    {"test_room", "test_room"}, {"prologue", "prologue"}, {"prologue_new", "prologue_new"},
};

// A close-up left out of here becomes a walking room in which nothing can be reached: tests/assets/close_ups_test.cpp
// names every map that is one and is not listed.
constexpr std::string_view close_up_rooms[] = {
    "level_1_0_1",  "level_1_0_2",  "level_3_0_1",  "level_4_1_1",  "level_4_1_2",  "level_5_0_1",
    "level_5_3_1",  "level_5_4_1",  "level_6_0_1",  "level_7_0_1",  "level_9_1_1",  "level_12_1_1",
    "level_12_2_1", "level_12_3_1", "level_12_0_1", "level_13_0_1", "level_13_2_1", "level_13_2_2",
    "level_15_5_1", "level_15_7_1", "level_15_7_2", "level_16_2_1", "level_16_4_1",
};

constexpr std::pair<std::string_view, RoomType> special_rooms[] = {
    {"level_3_0", RoomType::globe},       {"level_5_8", RoomType::spiral},      {"rm_menu", RoomType::menu},
    {"cutscene_1_0", RoomType::cutscene}, {"cutscene_2_0", RoomType::cutscene}, {"level_12_5", RoomType::cutscene},
};

}  // namespace

// The size check keeps both character reads in bounds. "level_9_1_1" has '9' and '_' at positions
// 6 and 7 and takes entry 8, "9"; "level_12_1" has '1' and '2' and takes entry 2, "12". Names that
// fit neither pattern, such as "cutscene_1_0", go on to the table, and "rm_menu" ends as
// "unknown".
LevelIndex return_index_based_on_room_id(std::string_view room) {
    if (room.size() >= level_number_at + 2) {
        const char first = room[level_number_at];
        const char second = room[level_number_at + 1];
        if (first >= '1' && first <= '9' && second == '_') return one_digit_levels[first - '1'];
        if (first == '1' && second >= '0' && second <= '7') return two_digit_levels[second - '0'];
    }
    for (const auto& [name, index] : named_levels) {
        if (name == room) return index;
    }
    return "unknown";
}

std::string current_level_get() { return get_savefile_global("current_level").text(); }

std::string previous_level_get() { return get_savefile_global("previous_level").text(); }

LevelIndex get_current_level_index() { return return_index_based_on_room_id(current_level_get()); }

LevelIndex get_previous_level_index() { return return_index_based_on_room_id(previous_level_get()); }

// Whole names are compared, so "level_3_0" is the globe while its close-up "level_3_0_1" is
// first_person. A room in neither table is normal.
RoomType room_type_of(std::string_view room) {
    if (std::ranges::find(close_up_rooms, room) != std::end(close_up_rooms)) return RoomType::first_person;
    for (const auto& [name, type] : special_rooms) {
        if (name == room) return type;
    }
    return RoomType::normal;
}

RoomType get_room_type() { return room_type_of(room_name()); }

// A forced mode wins before the save store is read. Otherwise chapters 1, 4, 6 and 12 are awake,
// except that "level_12_3" and "level_12_4" are dreams; so is any index not named here, "cs1" and
// "unknown" among them.
LevelMode get_level_mode() {
    if (const auto forced = globals().g_override_room_mode) return *forced;

    const std::string room = current_level_get();
    const LevelIndex index = return_index_based_on_room_id(room);
    const bool dozing_off = room == "level_12_3" || room == "level_12_4";
    const bool awake = index == "1" || index == "4" || index == "6" || (index == "12" && !dozing_off);
    return awake ? LevelMode::awake : LevelMode::dream;
}

}  // namespace vm
