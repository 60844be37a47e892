#pragma once

// All that the game remembers: one settings map, and in each slot a global map and one map a level.
//
// Setters change a map in memory, and savegame*() writes it whole. A getter gives nothing for a missing key, and its
// reference is good until that map is next loaded. Loading a missing file changes nothing; loading a damaged one
// takes its earlier generation, or else starts that map from its defaults (map_file.h).

#include <string>
#include <string_view>

#include "platform/value.h"
#include "runtime/item.h"
#include "runtime/levels.h"

namespace vm {

inline constexpr int slot_count = 3;
inline constexpr std::string_view settings_file = "settings.dat";
// In each slot's folder.
inline constexpr std::string_view global_file_name = "global.dat";

// The maps themselves, for the code that replaces them whole. All other code uses the accessors below.
ValueMap& savefile_vars_settings();
ValueMap& savefile_vars_global();
// Null for a level that keeps no state.
ValueMap* savefile_vars_level(LevelIndex index);
// The current level's items. Every write of a level stores them under its "inventory".
Inventory& savefile_inventory_vars();
// The items under a level map's "inventory".
Inventory inventory_in(const ValueMap& level);
Value inventory_value(const Inventory& inventory);

// The chosen slot's number and folder. Fatal when none is chosen, and so is every operation on a slot's file.
int chosen_slot();
std::string get_select_save_slot();
// Where a slot, 1 to 3, has its global file.
std::string global_file_of_slot(int slot);
// In the chosen slot.
std::string level_file(LevelIndex index);

// The settings.
const Value& get_savefile_settings(std::string_view key);
void set_savefile_settings(std::string_view key, Value value);
void savegame_settings();
void loadgame_settings();
void clear_savefile_settings();

// The slot's global map.
const Value& get_savefile_global(std::string_view key);
void set_savefile_global(std::string_view key, Value value);
// Sets and saves, but only when the value differs.
void savefile_global_set(std::string_view key, Value value);
// Stamps "last_saved_time".
void savegame_global();
void loadgame_global();
void clear_savefile_global();

// The current level's map. In a level that keeps no state, such as the prologue, these only log a warning.
const Value& get_savefile_var(std::string_view key);
void set_savefile_var(std::string_view key, Value value);
inline const Value& savefile_get(std::string_view key) { return get_savefile_var(key); }
// Sets and saves, but only when the value differs.
void savefile_set(std::string_view key, Value value);
// These two do not save.
void save_set_true(std::string_view key);
void save_set_false(std::string_view key);
void savegame();
void loadgame();

// Any level's map. Loading makes its inventory the current one.
void savegame_ext(LevelIndex index);
void loadgame_ext(LevelIndex index);
// Deletes the file and leaves the map in memory. Fatal for an index that has no file of its own.
void clear_savefile(LevelIndex index);

}  // namespace vm
