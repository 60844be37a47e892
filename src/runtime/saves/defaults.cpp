/*
 * Holds the tables that say what a fresh settings, global or level map contains and which values
 * its keys may take later. The default map functions copy the tables into a new ValueMap, while
 * range_of and required_keys read the ranges that stand in the same rows. Flags are bare key lists
 * without a range, so range_of answers any_number for them. last_saved_time and inventory stand
 * outside the tables because their first value is worked out when the map is made. The tables are
 * constant, so the references and key views given out stay good for the whole run.
 */
#include "runtime/saves/defaults.h"

#include <algorithm>
#include <span>

#include "platform/game.h"
#include "runtime/item.h"
#include "runtime/saves/store.h"

// The keys are spelt as the players' files have them, slips included. Every flag starts at 0, and holds any number.

namespace vm {
namespace {

// Both ends belong to the range. Presence falls back to may_lack, so a key reaches required_keys
// only when its row asks for it, as current_savefile does.
constexpr KeyRange whole(double least, double most, Presence presence = Presence::may_lack) {
    return {.holds = Holds::whole, .least = least, .most = most, .presence = presence};
}
// States count from 0, so the highest is one below the count: face_ring_states is 5, which gives 0
// to 4, and the face rings' default of 3 lies inside.
constexpr KeyRange states(int count) { return whole(0, count - 1); }

// A row that gives no range takes KeyRange's own default: any finite number, fractions and
// negatives included.
struct Entry {
    std::string_view key;
    double value;
    KeyRange holds = {};
};

// Rows here have to spell out their range, because a KeyRange left at its default stands for a
// number, which no room name is.
struct TextEntry {
    std::string_view key;
    std::string_view value;
    KeyRange holds;
};

// The two volumes stay with Holds::number, so 0.5 is as good as 0 or 1, while current_savefile has
// to be a whole number from 0 to slot_count. It is the one required key in this table.
constexpr Entry settings_values[] = {
    {"music_level", 1, {.least = 0, .most = 1}},
    {"sound_level", 1, {.least = 0, .most = 1}},
    {"current_resolution", 4},
    {"current_savefile", 0, whole(0, slot_count, Presence::required)},
    {"savefile_one_busy", 0},
    {"savefile_two_busy", 0},
    {"savefile_three_busy", 0},
    {"language", 1, {.holds = Holds::anything}},
    {"savefile_version", 8},
    {"device_uuid", 0, {.holds = Holds::number_or_text}},
    {"display_random_ads", 1},
    {"ads_cta_enabled", 0},
    {"rating_given", 0},
};

// The two ranges differ because of the defaults: "none" is allowed for the room left, but
// current_level has to name a room that can be entered.
constexpr TextEntry global_texts[] = {
    {"current_level", "level_1_0", {.holds = Holds::room, .presence = Presence::required}},
    {"previous_level", "none", {.holds = Holds::room_or_none, .presence = Presence::required}},
};

// A time in seconds that the slot screens can show as a date; a new slot takes the time it is made.
constexpr Entry last_saved_time{"last_saved_time", 0, {.least = -62167219200, .most = 253402300799}};

// A key has to stand here, and not in a flag list, when it starts at something other than 0, as
// level_1_unlocked does, or needs a range, as how_to_play_stage does with 0 to 8.
constexpr Entry global_values[] = {
    {"level_reached", 1, whole(1, 17)},  // this episode's chapters and those to come
    {"diary_hint_page", 0},
    {"difficulty", 0},
    {"next_hint_timer", 150},
    {"erasers_count", 0},
    {"current_diary_page", 1},
    {"how_to_play_stage", 0, states(tutorial_stages)},
    {"level_1_unlocked", 1},
};

// level_1_unlocked is absent because it starts at 1 in global_values. Were it in both, the 1 would
// stay, since default_global_map adds the values first and emplace keeps what is already there.
constexpr std::string_view progress_flags[] = {
    "all_game_completed", "how_to_play_done", "how_to_play_offered", "how_to_play_accepted", "level_1_done",
    "level_2_unlocked",   "level_2_done",     "level_3_unlocked",    "level_3_done",         "level_4_unlocked",
    "level_4_done",       "level_5_unlocked", "level_5_done",
};

// These belong to the slot's global map although their names begin with a level, so a fresh map
// from default_level_map does not contain them.
constexpr std::string_view hint_flags[] = {
    "level_1_hint_kettle_and_jug_bought",
    "level_1_hint_boil_water_in_kettle_bought",
    "level_1_hint_add_puppet_to_oven_bought",
    "level_1_hint_key_window_bought",
    "level_1_hint_cat_clock_cloth_bought",
    "level_1_hint_hang_and_fix_dc_bought",
    "level_1_hint_configure_dc_bought",
    "level_1_hint_kite_and_window_bought",
    "level_2_hint_anthena_bought",
    "level_2_hint_baloon_bought",
    "level_2_hint_bridge_bought",
    "level_2_hint_stars_bought",
    "level_2_hint_stars_part_2_bought",
    "level_2_hint_cogs_bought",
    "level_2_hint_cogs_part_2_bought",
    "level_2_hint_collect_tears_bought",
    "level_2_hint_tears_chimney_bought",
    "level_2_hint_moon_bought",
    "level_2_hint_moon_part_2_bought",
    "level_3_hint_well_handle_bought",
    "level_3_hint_fish_riddle_bought",
    "level_3_hint_well_fish_bought",
    "level_3_hint_vein_bought",
    "level_3_hint_vein_part_2_bought",
    "level_3_hint_globe_bought",
    "level_3_hint_globe_part_2_bought",
    "level_3_hint_vain_and_hook_bought",
    "level_3_hint_well_star_bought",
    "level_3_hint_star_and_onejro_bought",
    "level_3_hint_apple_and_branch_bought",
    "level_3_hint_apple_and_branch_part_2_bought",
    "level_3_hint_spear_bought",
    "level_3_hint_mystic_stone_bought",
    "level_3_hint_pledge_bought",
    "level_4_hint_rose_bought",
    "level_4_hint_mirror_bought",
    "level_4_hint_poster_bought",
    "level_4_hint_light_bought",
};

// The numbers skip 8, 10 and 11 and end at 16, so a key put together from one of the other level
// numbers has no default.
constexpr std::string_view achievement_flags[] = {
    "level_1_achievement_done",  "level_2_achievement_done",  "level_3_achievement_done",  "level_4_achievement_done",
    "level_5_achievement_done",  "level_6_achievement_done",  "level_7_achievement_done",  "level_9_achievement_done",
    "level_12_achievement_done", "level_13_achievement_done", "level_14_achievement_done", "level_15_achievement_done",
    "level_16_achievement_done",
};

// The side rings start at 8 and 10, which fit their own 0 to 11 but not the face rings' 0 to 4, so
// the two counts cannot be swapped.
constexpr Entry level_1_values[] = {
    {"dreamcatcher_big_ring_state", 3, states(face_ring_states)},
    {"dreamcatcher_middle_ring_state", 3, states(face_ring_states)},
    {"dreamcatcher_bottom_ring_state", 3, states(face_ring_states)},
    {"dreamcatcher_right_ring_state", 8, states(side_ring_states)},
    {"dreamcatcher_left_ring_state", 10, states(side_ring_states)},
};

// A flag's key needs to be unique only within its level: level_started is in all five lists, and
// each goes into a map of its own.
constexpr std::string_view level_1_flags[] = {
    "level_started",
    "room_start_dialog_played",
    "diary_taken",
    "dream_catcher_taken",
    "light_switched_on",
    "kite_taken",
    "water_jug_taken",
    "player_entered_kitchen",
    "wooden_doll_taken",
    "window_unlocked",
    "dream_catcher_installed",
    "missing_dream_catcher_piece_found",
    "missing_dream_catcher_piece_installed",
    "cat_clock_cleaned",
    "cat_clock_opened",
    "mother_spoken_to",
    "kettle_taken",
    "kettle_water_added",
    "oven_opened",
    "doll_added_to_fire",
    "doll_burnt",
    "key_on_the_floor",
    "kettle_placed_on_oven",
    "cloth_puzzle_solved",
    "cloth_dropped_start",
    "cloth_dropped",
    "cloth_taken",
    "window_key_taken",
    "dream_catcher_riddle_cracked",
    "planets_cutscene_done",
    "kite_used",
    "show_cat_clock",
};

// Some defaults sit at or near the top of their range: the load 8 is the highest that states(9)
// allows, and the position 12 is one below the highest, 13. Lowering shelf_loads to 8 would leave
// reel_two_right_content with a default outside its own range.
constexpr Entry level_2_values[] = {
    {"star_one_state", 1, states(star_states)},
    {"star_two_state", 1, states(star_states)},
    {"star_three_state", 1, states(star_states)},
    {"star_four_state", 1, states(star_states)},
    {"reel_one_left_content", 0, states(shelf_loads)},
    {"reel_one_right_content", 3, states(shelf_loads)},
    {"reel_two_left_content", 7, states(shelf_loads)},
    {"reel_two_right_content", 8, states(shelf_loads)},
    {"reel_three_left_content", 0, states(shelf_loads)},
    {"reel_three_right_content", 6, states(shelf_loads)},
    {"reel_four_left_content", 4, states(shelf_loads)},
    {"reel_four_right_content", 5, states(shelf_loads)},
    {"reel_one_left_state", 11, states(shelf_positions)},
    {"reel_one_right_state", 9, states(shelf_positions)},
    {"reel_two_left_state", 9, states(shelf_positions)},
    {"reel_two_right_state", 11, states(shelf_positions)},
    {"reel_three_left_state", 12, states(shelf_positions)},
    {"reel_three_right_state", 8, states(shelf_positions)},
    {"reel_four_left_state", 8, states(shelf_positions)},
    {"reel_four_right_state", 12, states(shelf_positions)},
};

constexpr std::string_view level_2_flags[] = {
    "level_started",
    "fly_in_cutscene_played",
    "star_one_clicked",
    "star_two_clicked",
    "star_three_clicked",
    "star_four_clicked",
    "star_riddle_resolved",
    "star_taken",
    "flying_balloon_taken",
    "balloon_added_to_balloons",
    "piece_of_wood_taken",
    "small_raven_taken",
    "bridge_fixed",
    "pickup_hypnos_head",
    "pickup_izyda_head",
    "pickup_tara_head",
    "pickup_grape",
    "pickup_planet",
    "pickup_burnt_doll",
    "pickup_bucket",
    "reel_riddle_solved",
    "player_is_upstairs",
    "bucket_placed_in_tears_pool",
    "bucket_tears_collected",
    "bucket_with_tears_taken",
    "tears_added_to_chimney",
    "moon_riddle_solved",
    "moon_talked_to",
    "level_2_completed",
};

// states() starts at 0 and would shut out the default of -1, so the range is written out: with
// planet_states at 3 it runs from -1 to 2.
constexpr Entry level_3_values[] = {
    {"onieromantie_awaken_planet_state", -1, whole(-1, planet_states - 1)},
    {"planet_angle", 0},
};

constexpr std::string_view level_3_flags[] = {
    "level_started",
    "initial_cut_scene_done",
    "missing_water_pump_element_taken",
    "raven_fly_started",
    "raven_gone",
    "grape_taken",
    "grape_used_on_seeding",
    "vine_taken",
    "vine_used_on_well",
    "water_pump_fixed",
    "water_added_to_well",
    "onieromantie_awaken",
    "onieromantie_transformation_done",
    "onieromantie_spoken_to",
    "onieromantie_arrowhead_created",
    "pledge_taken",
    "star_taken",
    "fish_droped_in_well",
    "fish_riddle_solved",
    "dreamcatcher_piece_taken",
    "fish_hook_combined_with_rod",
    "vine_combined_with_stick",
    "dreamcatcher_fixed",
    "branch_taken",
    "apple_taken",
    "apple_combined_with_branch",
    "branch_is_sharp",
    "arrowhead_taken",
    "arrowhead_combined_with_sharp_branch",
    "ink_stone_crubled",
    "feather_taken",
    "feather_used_on_ink",
    "show_cyrograph",
    "creature_hidden_in_tree",
    "cyrograph_start_siging",
    "cyrograph_siging_started",
    "cyrograph_siging_finished",
};

constexpr std::string_view level_4_flags[] = {
    "start_dialog_played",  "level_started",       "flower_added",
    "candle_added",         "mother_spoken_to",    "flower_taken",
    "candle_taken",         "cemetery_done",       "room_start_dialog_played",
    "light_switched_off",   "image_taken",         "image_installed_on_mirror",
    "piece_of_glass_taken", "mirror_fixed",        "portal_opened",
    "portal_activated",     "open_portal_touched", "onieromancer_walk_out_finished",
};

// Starts at 1, so it cannot join the flags below, which add_flags sets to 0. Like them it may hold
// any number.
constexpr Entry level_5_values[] = {{"branch_switched_on", 1}};

constexpr std::string_view level_5_flags[] = {"level_started", "level_start_dialog_played", "puzzle_taken"};

// The spans look into the arrays above and copy nothing. A level that names no values, such as 4,
// has an empty span, which the loops below simply pass over.
struct LevelDefaults {
    LevelIndex index;
    std::span<const Entry> values;
    std::span<const std::string_view> flags;
};

// The cutscenes have nothing but their inventory.
constexpr LevelDefaults level_defaults[] = {
    {.index = "1", .values = level_1_values, .flags = level_1_flags},
    {.index = "2", .values = level_2_values, .flags = level_2_flags},
    {.index = "3", .values = level_3_values, .flags = level_3_flags},
    {.index = "4", .flags = level_4_flags},
    {.index = "5", .values = level_5_values, .flags = level_5_flags},
};

// In every level's map.
constexpr Entry inventory{"inventory", 0, {.holds = Holds::items}};

// Kept at namespace level because range_of returns a reference to it; a local object would be gone
// by the time the caller reads it.
constexpr KeyRange any_number{};

// Null means that the key is not in this table, and range_of turns that into any_number at the
// end. The first row with the key counts, as it does for emplace in add_values, so a doubled key
// would still get its default and its range from the same row.
const KeyRange* range_in(std::span<const Entry> entries, std::string_view key) {
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    return entry == entries.end() ? nullptr : &entry->holds;
}

// A key that the map already has keeps its value, so the order of the calls decides between two
// tables that share a key.
void add_values(ValueMap& map, std::span<const Entry> entries) {
    for (const Entry& entry : entries) map.emplace(entry.key, entry.value);
}

void add_flags(ValueMap& map, std::span<const std::string_view> keys) {
    for (const std::string_view key : keys) map.emplace(key, 0);
}

}  // namespace

ValueMap default_settings_map() {
    ValueMap map;
    add_values(map, settings_values);
    return map;
}

ValueMap default_global_map() {
    ValueMap map;
    // The 0 in last_saved_time's row is not used here. The clock is read on each call, so two maps
    // made at different moments differ in this key.
    map.emplace(last_saved_time.key, game().system.now());
    for (const TextEntry& entry : global_texts) map.emplace(entry.key, entry.value);
    add_values(map, global_values);
    add_flags(map, progress_flags);
    add_flags(map, hint_flags);
    add_flags(map, achievement_flags);
    return map;
}

// An index without a row in level_defaults is no error: "cs1" and "cs2" match nothing in the loop,
// and their map has the inventory alone.
ValueMap default_level_map(LevelIndex index) {
    ValueMap map;
    map.emplace(inventory.key, inventory_value(empty_inventory));
    for (const LevelDefaults& level : level_defaults) {
        if (level.index != index) continue;
        add_values(map, level.values);
        add_flags(map, level.flags);
    }
    return map;
}

// Gives a usable range for every key. For a level map, "star_one_state" is not found in level 1,
// is found in level 2, and gives whole numbers from 0 to 3; "level_started" is in no values table
// and ends at any_number.
const KeyRange& range_of(MapKind map, std::string_view key) {
    const KeyRange* range = nullptr;
    switch (map) {
        case MapKind::settings: range = range_in(settings_values, key); break;
        case MapKind::global:
            // The texts are looked up apart and returned at once, because their rows are of
            // another type, which range_in cannot search.
            if (const auto text = std::ranges::find(global_texts, key, &TextEntry::key); text != std::end(global_texts))
                return text->holds;
            range = key == last_saved_time.key ? &last_saved_time.holds : range_in(global_values, key);
            break;
        case MapKind::level:
            if (key == inventory.key) return inventory.holds;
            // The caller does not say which level the map is of, so all of them are searched and
            // the first match wins. A key with a range in one level must therefore suit that range
            // in every other level that uses the same name.
            for (const LevelDefaults& level : level_defaults) {
                // Leaves the loop only, with the range found. Without it the next level's search
                // would overwrite the find with null.
                if ((range = range_in(level.values, key))) break;
            }
            break;
    }
    return range ? *range : any_number;
}

// Goes by the presence in each row, so marking a row as required is enough to add its key. As the
// tables stand, the settings give current_savefile, the global map gives its two room names, and a
// level map gives an empty list. Flags, last_saved_time and inventory are not looked at.
std::vector<std::string_view> required_keys(MapKind map) {
    std::vector<std::string_view> keys;
    const auto add = [&](std::string_view key, const KeyRange& range) {
        if (range.presence == Presence::required) keys.push_back(key);
    };
    if (map == MapKind::settings) {
        for (const Entry& entry : settings_values) add(entry.key, entry.holds);
    } else if (map == MapKind::global) {
        for (const TextEntry& entry : global_texts) add(entry.key, entry.holds);
        for (const Entry& entry : global_values) add(entry.key, entry.holds);
    } else {
        // All levels go into one list, as MapKind does not tell them apart: a key marked as
        // required in one level's table would be listed for every level's map.
        for (const LevelDefaults& level : level_defaults) {
            for (const Entry& entry : level.values) add(entry.key, entry.holds);
        }
    }
    return keys;
}

}  // namespace vm
