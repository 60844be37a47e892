/*
 * Carries the values of existing saves over into maps made anew, matching them key by key. In each
 * slot the global file is read, recreated and filled from the old one, and then the level files
 * are loaded, deleted and written again. The helpers work on the chosen slot and the current
 * level, so the walk sets "current_savefile" and "current_level" as it goes and puts the former
 * values back at the end.
 */
#include "runtime/saves/upgrade.h"

#include <utility>

#include "platform/engine.h"
#include "runtime/saves/map_file.h"
#include "runtime/saves/slot.h"

namespace vm {
namespace {

constexpr std::pair<LevelIndex, std::string_view> first_rooms[] = {
    {"1", "level_1_0"},      {"cs1", "cutscene_1_0"}, {"2", "level_2_0"}, {"3", "level_3_0"},
    {"cs2", "cutscene_2_0"}, {"4", "level_4_0"},      {"5", "level_5_0"},
};

// Null when the key is new.
const Value* old_value_of(const ValueMap& old_map, std::string_view key) {
    const auto found = old_map.find(key);
    const bool exists = found != old_map.end();
    debug_log("{} {}", key, exists ? "exists in old file" : "is not defined in old file");
    return exists ? &found->second : nullptr;
}

void choose_slot(Value slot) {
    set_savefile_settings("current_savefile", std::move(slot));
    savegame_settings();
}

void upgrade_global_file() {
    debug_log("Loading the global vars");
    // From the file alone: for an empty slot, the map in memory is still the slot's before it.
    const ValueMap old_map = map_load_encrypted(global_file_of_slot(chosen_slot())).value_or(ValueMap());
    // The old values must be in hand by now, since the slot's global map starts afresh here.
    clear_savefile_global();
    create_and_load_savefile();
    savefile_vars_global() = savefile_global_version_copy_values(savefile_vars_global(), old_map);
    savegame_global();
}

void rewrite_level_file(LevelIndex index, std::string_view first_room) {
    loadgame_ext(index);
    clear_savefile(index);
    // savegame() writes the current level, so the room has to lie in this level before the save.
    set_savefile_global("current_level", first_room);
    ValueMap& level = *savefile_vars_level(index);
    level = savefile_version_copy_values(level, level);
    savegame();
}

}  // namespace

void settings_savefile_version_upgrade_tool() {
    // A copy, because the clear and the create below change the map that the accessor refers to.
    const ValueMap old_map = savefile_vars_settings();
    clear_savefile_settings();
    create_settings_savefile();
    // The keys come from the map itself, so setting them adds no entry during the walk.
    for (const auto& [key, value] : savefile_vars_settings()) {
        if (const Value* old_value = old_value_of(old_map, key)) set_savefile_settings(key, *old_value);
    }
    savegame_settings();
}

void savefile_version_upgrade_tool() {
    // Copied before the loop, whose first pass overwrites this setting.
    const Value chosen = get_savefile_settings("current_savefile");
    for (int slot = 1; slot <= slot_count; ++slot) {
        choose_slot(slot);
        process_savefile_version_upgrade();
    }
    choose_slot(chosen);
}

void process_savefile_version_upgrade() {
    upgrade_global_file();
    // Read after the global map has its old values back, and before the loop below changes
    // "current_level".
    const std::string room = current_level_get();
    for (const auto& [index, first_room] : first_rooms) rewrite_level_file(index, first_room);
    set_savefile_global("current_level", room);
    savegame_global();
}

ValueMap savefile_global_version_copy_values(ValueMap new_map, const ValueMap& old_map) {
    return savefile_version_copy_values(std::move(new_map), old_map);
}

ValueMap savefile_version_copy_values(ValueMap new_map, const ValueMap& old_map) {
    // With {a: 1, b: 2} as the new map and {b: 5, c: 7} as the old, the result is {a: 1, b: 5}; c
    // is dropped.
    for (auto& [key, value] : new_map) {
        if (const Value* old_value = old_value_of(old_map, key)) value = *old_value;
    }
    return new_map;
}

Inventory savefile_inventory_copy_values(const Inventory& new_list, const ValueMap& old_map) {
    return old_map.contains("inventory") ? inventory_in(old_map) : new_list;
}

}  // namespace vm
