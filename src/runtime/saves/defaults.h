#pragma once

// What a new installation and a new slot hold, and what each key of theirs may hold later: a key's range stands beside
// its default, so that neither can change without the other.

#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/value.h"
#include "runtime/levels.h"

namespace vm {

// The levels that have a map in this episode, in the story's order.
inline constexpr std::array<LevelIndex, 7> saved_levels{"1", "cs1", "2", "3", "cs2", "4", "5"};
// Those of later episodes, which have only a file name so far.
inline constexpr std::array<LevelIndex, 12> later_levels{"6",  "7",  "8",  "9",  "10", "11",
                                                         "12", "13", "14", "15", "16", "17"};

// How many states each puzzle has whose state a level's map keeps, as its room's table gives them; the room checks
// its table against this when it is built. A state more there makes one more a save may hold.
inline constexpr int face_ring_states = 5;   // the dream catcher's three middle rings
inline constexpr int side_ring_states = 12;  // its two side rings
inline constexpr int star_states = 4;        // the stars on strings
inline constexpr int shelf_loads = 9;        // what a reel shelf holds, nothing included
inline constexpr int shelf_positions = 14;   // where a reel shelf moves to, or rests
inline constexpr int planet_states = 3;      // the planet's turn, when the Oneiromancer woke; -1 for none
inline constexpr int tutorial_stages = 9;

ValueMap default_settings_map();
ValueMap default_global_map();
// With an empty inventory.
ValueMap default_level_map(LevelIndex index);

// What a key may hold.
enum class Holds {
    number,          // from `least` to `most`: flags, counts, timers, volumes, the planet's angle
    whole,           // a whole number from `least` to `most`: a slot, a chapter, a stage, a puzzle's state
    number_or_text,  // the device's id, made a text on first use
    anything,        // the language: any that is none of the six shows English
    room,            // a room of the story that the game has, as the loading room can enter it
    room_or_none,    // the room left, which the menus give as "none" or "menu"
    items,           // the item bar: one item id or -1 for each of its slots
};

enum class Presence {
    may_lack,  // as a file of an older layout may: every getter gives nothing for it
    required,  // the game cannot go on without it
};

struct KeyRange {
    Holds holds = Holds::number;
    double least = -std::numeric_limits<double>::max();
    double most = std::numeric_limits<double>::max();
    Presence presence = Presence::may_lack;
};

// Of the settings, a slot's global map, or any level's map; any number for a key that has no default.
enum class MapKind { settings, global, level };
const KeyRange& range_of(MapKind map, std::string_view key);
// Those of its keys that the game cannot go on without.
std::vector<std::string_view> required_keys(MapKind map);

}  // namespace vm
