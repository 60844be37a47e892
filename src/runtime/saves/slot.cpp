#include "runtime/saves/slot.h"

#include <utility>

#include "platform/engine.h"
#include "runtime/saves/defaults.h"
#include "runtime/saves/map_file.h"
#include "runtime/start_up.h"
#include "runtime/translation.h"

namespace vm {
namespace {

constexpr LevelIndex clearing_order[] = {"1", "2", "cs1", "3", "cs2", "4", "5"};

// A cutscene shows the chapter that it leads to.
constexpr std::pair<LevelIndex, int> thumbnails[] = {
    {"1", 0}, {"cs1", 1}, {"2", 1},  {"3", 2},  {"cs2", 3}, {"4", 3},   {"5", 4},   {"6", 5},   {"7", 6},   {"8", 7},
    {"9", 7}, {"10", 7},  {"11", 7}, {"12", 8}, {"13", 9},  {"14", 10}, {"15", 11}, {"16", 12}, {"17", 13},
};

// A slot holds a game while it holds its global file; or, when the power failed just after that was set aside as
// damaged with no earlier generation to take, while it still holds the game's levels.
bool holds_a_game(int slot) {
    const std::string global = global_file_of_slot(slot);
    if (map_exists(global)) return true;
    if (!map_set_aside(global)) return false;
    return std::ranges::any_of(saved_levels, [&](LevelIndex index) {
        return map_exists(Files::join(std::to_string(slot), fmt::format("level{}.dat", index)));
    });
}

}  // namespace

void create_settings_savefile() {
    savefile_vars_settings() = default_settings_map();
    set_init_language();
    // Settings that were lost, or that never reached the disk while a new game began, knew of these slots.
    mark_started_slots();
    savegame_settings();
}

bool mark_started_slots() {
    bool changed = false;
    for (int slot = 1; slot <= slot_count; ++slot) {
        if (!holds_a_game(slot)) continue;
        if (get_savefile_settings(slot_busy_keys[slot - 1]) != 1) {
            set_savefile_settings(slot_busy_keys[slot - 1], 1);
            changed = true;
        }
        if (!get_savefile_settings("current_savefile")) {
            set_savefile_settings("current_savefile", slot);
            changed = true;
        }
    }
    return changed;
}

void create_and_load_savefile() {
    const std::string global = global_file_of_slot(chosen_slot());
    if (map_exists(global)) {
        loadgame_global();
    } else {
        tell_if_set_aside(global);
        reset_global_savefile();
    }
    for (const LevelIndex index : saved_levels) {
        if (map_exists(level_file(index))) continue;
        tell_if_set_aside(level_file(index));
        reset_level_savefile(index);
    }
    if (current_level_get() != "none") loadgame();
}

void reset_level_savefile(LevelIndex index) {
    ValueMap* level = savefile_vars_level(index);
    if (!level) fatal("Level \"{}\" has no save map to reset", index);

    *level = default_level_map(index);
    savefile_inventory_vars() = empty_inventory;
    savegame_ext(index);
}

void reset_global_savefile() {
    savefile_vars_global() = default_global_map();
    savegame_global();
}

// The global file goes first. Cut off half-way, a slot then starts afresh in chapter 1 over what is left of the old
// levels: the story clears each later level as it hands over to it, and the bedroom settles whatever chapter 1 held.
// Gone last, it would leave the old game in a room whose level had started over, such as chapter 4's bedroom with
// its cemetery undone.
void clear_chosen_slot() {
    clear_savefile_global();
    for (const LevelIndex index : clearing_order) clear_savefile(index);
    for (const LevelIndex index : later_levels) clear_savefile(index);
}

void dev_clear_all_saves() {
    for (int slot = 1; slot <= slot_count; ++slot) {
        set_savefile_settings("current_savefile", slot);
        clear_chosen_slot();
    }
    clear_savefile_settings();
    main_init();

    set_savefile_settings("current_savefile", 1);
    savegame_settings();
    create_and_load_savefile();
}

int get_thumbnail_from_level_index(LevelIndex index) {
    for (const auto& [level, frame] : thumbnails) {
        if (level == index) return frame;
    }
    return 0;
}

std::string get_datetime_in_readable_format(double time) {
    const LocalTime local = local_time(time);
    return fmt::format("{}/{}/{} {:02}:{:02}", local.day, local.month, local.year, local.hour, local.minute);
}

}  // namespace vm
