/*
 * Holds the player's progress in memory and moves it to and from disk through map_file.h. Plain
 * getters and setters touch memory alone; a save call writes one whole map, so several changes can
 * be gathered into one write. Slot paths come from the "current_savefile" setting, so the settings
 * must name a slot before a global or level file is touched. A load leaves memory as it is when
 * its file is missing, and falls back on the defaults when the file is there but gives no whole
 * map.
 */
#include "runtime/saves/store.h"

#include <algorithm>
#include <array>

#include "platform/engine.h"
#include "runtime/saves/defaults.h"
#include "runtime/saves/map_file.h"
#include "runtime/saves/slot.h"

namespace vm {
namespace {

struct SaveMaps {
    ValueMap settings;
    ValueMap global;
    // Parallel to `saved_levels`: the map at a position belongs to the index at that position.
    std::array<ValueMap, saved_levels.size()> levels;
    // One inventory serves every level. It enters a level's map only in savegame_ext(), and
    // loading a level replaces it.
    Inventory inventory = empty_inventory;
};

SaveMaps& maps() { return game().state<SaveMaps>(); }

// Makes a string of the key only when it is new.
void put(ValueMap& map, std::string_view key, Value value) {
    if (const auto found = map.find(key); found != map.end()) {
        found->second = std::move(value);
    } else {
        map.emplace(key, std::move(value));
    }
}

void warn_of_unknown_level(std::string_view operation) { debug_log("WARNING - case not matched for {}", operation); }

}  // namespace

ValueMap& savefile_vars_settings() { return maps().settings; }

ValueMap& savefile_vars_global() { return maps().global; }

// Null for an index outside `saved_levels`, so callers must check before they use it.
ValueMap* savefile_vars_level(LevelIndex index) {
    const auto found = std::ranges::find(saved_levels, index);
    return found == saved_levels.end() ? nullptr : &maps().levels[found - saved_levels.begin()];
}

Inventory& savefile_inventory_vars() { return maps().inventory; }

// The position in the list is the inventory slot, so an id out of range leaves its slot as in
// `empty_inventory` and moves no later item. With three slots or more and `item_count` above 4,
// {2, -1, 4} fills slots 0 and 2 and leaves slot 1 alone. Ids beyond the last slot are ignored.
Inventory inventory_in(const ValueMap& level) {
    const Value::List ids = value_in(level, "inventory").list();
    Inventory inventory = empty_inventory;
    for (std::size_t slot = 0; slot < std::min(ids.size(), inventory.size()); ++slot) {
        if (ids[slot] >= 0 && ids[slot] < item_count) inventory[slot] = static_cast<Item>(static_cast<int>(ids[slot]));
    }
    return inventory;
}

Value inventory_value(const Inventory& inventory) {
    Value::List ids;
    for (const Item item : inventory) ids.push_back(static_cast<int>(item));
    return ids;
}

// Paths.

int chosen_slot() {
    const Value& choice = get_savefile_settings("current_savefile");
    for (int slot = 1; slot <= slot_count; ++slot) {
        if (choice == slot) return slot;
    }
    // No slot is assumed when the setting holds none of 1 to `slot_count`: a guess could overwrite
    // another game.
    fatal("Error: wrong savefile slot argument called by get_select_save_slot()");
}

std::string get_select_save_slot() { return std::to_string(chosen_slot()); }

// Takes the slot as an argument, so mark_started_slots() can look into each one before any is
// chosen.
std::string global_file_of_slot(int slot) { return Files::join(std::to_string(slot), global_file_name); }

// In slot 2, index "cs1" gives the file levelcs1.dat in folder 2.
std::string level_file(LevelIndex index) {
    return Files::join(get_select_save_slot(), fmt::format("level{}.dat", index));
}

// The settings.

const Value& get_savefile_settings(std::string_view key) { return value_in(maps().settings, key); }

void set_savefile_settings(std::string_view key, Value value) {
    debug_log("Setting  savefile_vars_settings key: {} to value: {}", key, value.to_string());
    put(maps().settings, key, std::move(value));
}

void savegame_settings() {
    debug_log("Saving the settings vars");
    map_save_encrypted(maps().settings, settings_file);
}

void loadgame_settings() {
    debug_log("Loading the settings vars");
    if (!map_exists(settings_file)) return;

    LoadedMap loaded = map_load_generation(settings_file);
    if (!loaded.map) return create_settings_savefile();
    // These must be in place before mark_started_slots(), which reads and changes the settings in
    // memory.
    maps().settings = std::move(*loaded.map);
    // Settings of an earlier generation, or ones that a full disk kept from the disk as a new game began, may not
    // know of every started slot.
    const bool marked = mark_started_slots();
    if (loaded.earlier || marked) savegame_settings();
}

void clear_savefile_settings() {
    debug_log("Clearing settings save file");
    map_delete(settings_file);
}

// The global map.

const Value& get_savefile_global(std::string_view key) { return value_in(maps().global, key); }

void set_savefile_global(std::string_view key, Value value) { put(maps().global, key, std::move(value)); }

void savefile_global_set(std::string_view key, Value value) {
    // An equal value ends the call without a save, so earlier changes made with
    // set_savefile_global() stay unsaved too.
    if (get_savefile_global(key) == value) return;
    set_savefile_global(key, std::move(value));
    savegame_global();
}

void savegame_global() {
    debug_log("Saving the global vars");
    // Stamped before the write, so that the file carries the time of its own save.
    set_savefile_global("last_saved_time", game().system.now());
    map_save_encrypted(maps().global, global_file_of_slot(chosen_slot()));
}

void loadgame_global() {
    debug_log("Loading the global vars");
    const std::string file = global_file_of_slot(chosen_slot());
    if (!map_exists(file)) return;

    std::optional<ValueMap> loaded = map_load_encrypted(file);
    if (!loaded) return reset_global_savefile();
    maps().global = std::move(*loaded);
}

void clear_savefile_global() {
    debug_log("Clearing global save file");
    map_delete(global_file_of_slot(chosen_slot()));
}

// The level maps.

const Value& get_savefile_var(std::string_view key) {
    if (const ValueMap* level = savefile_vars_level(get_current_level_index())) return value_in(*level, key);

    // Static because the caller gets a reference, which must outlive this call.
    static const Value nothing;
    warn_of_unknown_level("get_savefile_var");
    return nothing;
}

void set_savefile_var(std::string_view key, Value value) {
    const LevelIndex index = get_current_level_index();
    debug_log("set_savefile_var for level: {}", index);
    ValueMap* level = savefile_vars_level(index);
    if (!level) return warn_of_unknown_level("set_savefile_var");

    debug_log("Setting  savefile_vars_level_{} key: {} to value: {}", index, key, value.to_string());
    put(*level, key, std::move(value));
}

void savefile_set(std::string_view key, Value value) {
    // An inventory changed since the last save is not written either when the value is equal.
    if (get_savefile_var(key) == value) return;
    set_savefile_var(key, std::move(value));
    savegame();
}

// Changes memory only; a savegame() has to follow for the change to reach the file.
void save_set_true(std::string_view key) {
    if (get_savefile_var(key) != 1) set_savefile_var(key, 1);
}

void save_set_false(std::string_view key) {
    if (get_savefile_var(key) != 0) set_savefile_var(key, 0);
}

void savegame() { savegame_ext(get_current_level_index()); }

void loadgame() {
    const LevelIndex index = get_current_level_index();
    debug_log("Attempting to load game for level index: {}", index);
    loadgame_ext(index);
}

void savegame_ext(LevelIndex index) {
    debug_log("Saving the game level {}", index);
    ValueMap* level = savefile_vars_level(index);
    if (!level) return warn_of_unknown_level("savegame_ext");

    // The current inventory goes into whichever level is named. Saving "3" while the items of "2"
    // are current would give them to "3", which is why reset_level_savefile() empties the
    // inventory first.
    put(*level, "inventory", inventory_value(maps().inventory));
    map_save_encrypted(*level, level_file(index));
}

void loadgame_ext(LevelIndex index) {
    debug_log("Loading the game level {}", index);
    // These two rooms save nothing, but their item bar needs a list.
    if (index == "test_room" || index == "end_of_ep") index = "1";
    ValueMap* level = savefile_vars_level(index);
    if (!level) return warn_of_unknown_level("loadgame_ext");

    const std::string file = level_file(index);
    if (!map_exists(file)) return;

    std::optional<ValueMap> loaded = map_load_encrypted(file);
    if (!loaded) return reset_level_savefile(index);
    *level = std::move(*loaded);
    // Taken from `*level`, because `loaded` has just been moved from.
    maps().inventory = inventory_in(*level);
}

void clear_savefile(LevelIndex index) {
    debug_log("Clearing save file for level: {}", index);
    // Levels in `later_levels` are accepted although they may have no map in memory, since only a
    // path is needed to delete a file.
    if (!savefile_vars_level(index) && std::ranges::count(later_levels, index) == 0) {
        fatal("ERROR: Trying to clear savefile for unexisting index!");
    }
    // The map in memory stays, so saving this level before create_and_load_savefile() resets it
    // would bring the old progress back.
    map_delete(level_file(index));
}

}  // namespace vm
