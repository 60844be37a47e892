// What each level needs in memory before it starts.

#include <span>

#include "platform/engine.h"
#include "runtime/loader.h"

namespace vm {
namespace {

// One row makes one registration. Mind the field order: the classes come before the asset, so that
// the asset can be left off.
struct SoundRow {
    std::string_view name;
    // Class names separated by spaces. Each row has "global", and the numbered levels and cs1 add
    // a tag of their own, such as "level_1". The spelling "backgorund_sounds" is the same wherever
    // it occurs in these tables; a row spelled otherwise would carry a different class.
    std::string_view classes;
    std::string_view asset;  // empty: named like the sound
};

// These rows carry no level tag, as they serve every level, and they go with no sprite group.
constexpr SoundRow movement_sounds[] = {
    {"snd_tavi_touching_floor", "global effect"},
    {"snd_steps_grass", "global effect"},
    {"snd_wheelchair", "global effect"},
    {"snd_hard_steps", "global effect"},
};

// Each level's table registers the name "snd_click" with its own asset, here "snd_click_prologue",
// so code that plays a click needs one name only. As a taken name is refused, a level's click
// takes effect only when the former one has been unregistered, which audio_flush() does.
constexpr SoundRow prologue_sounds[] = {
    {"snd_click", "global effect", "snd_click_prologue"},
    {"snd_prologue", "global music"},
};

// Both cricket sounds and the door have neither "effect" nor "music" among their classes, so
// anything that works on those classes passes them over.
constexpr SoundRow level_1_sounds[] = {
    {"snd_click", "global effect level_1", "snd_click_1"},
    {"snd_level_1_loop", "global music level_1"},
    {"snd_level_1_end_loop", "global music level_1"},
    {"snd_1_crickets", "global level_1"},
    {"snd_1_crickets_low", "global level_1"},
    {"snd_1_window_open", "global effect level_1"},
    {"snd_1_fireexplosion", "global effect level_1"},
    {"snd_1_stove", "global effect level_1"},
    {"snd_1_lightswitch", "global effect level_1"},
    {"snd_1_keyfall", "global effect level_1"},
    {"snd_1_fire", "global backgorund_sounds level_1"},
    {"snd_1_clock", "global backgorund_sounds level_1"},
    {"snd_1_water", "global effect level_1"},
    {"snd_1_clockcleaning", "global effect level_1"},
    {"snd_1_kettlewhistle", "global effect level_1"},
    {"snd_1_kettle_cap", "global effect level_1"},
    {"snd_1_clothfall", "global effect level_1"},
    {"snd_1_kettle_put", "global effect level_1"},
    {"snd_1_door", "global level_1"},
    {"snd_1_opening_clock", "global effect level_1"},
    {"snd_1_washing_dishes", "global backgorund_sounds level_1"},
};

// The tag is "level_cs1", built from the level index like the numbered ones.
constexpr SoundRow level_cs1_sounds[] = {
    {"snd_click", "global effect level_cs1", "snd_click_cs1"},
    {"snd_level_cs1_loop", "global music level_cs1"},
};

// The wind and the city carry "music" beside the loop, so whatever acts on that class reaches all
// three.
constexpr SoundRow level_2_sounds[] = {
    {"snd_click", "global effect level_2", "snd_click_2"},
    {"snd_2_moon_satelite", "global effect level_2"},
    {"snd_2_fly_in_wind", "global music level_2"},
    {"snd_level_2_loop", "global music level_2"},
    {"snd_2_antenna_moving", "global effect level_2"},
    {"snd_2_woodfalling", "global effect level_2"},
    {"snd_2_cloud", "global effect level_2"},
    {"snd_2_raven", "global effect level_2"},
    {"snd_2_woodsound", "global effect level_2"},
    {"snd_2_teardrop", "global backgorund_sounds level_2"},
    {"snd_level_2_city", "global music level_2"},
    {"snd_2_cog_wheel", "global effect level_2"},
    {"snd_2_cog_wheel_2", "global effect level_2"},
    {"snd_click", "global effect level_2", "snd_click_2"},  // refused, as the name is taken
};

// A row without a third field is registered under an asset of the same name; of these, only the
// click differs.
constexpr SoundRow level_3_sounds[] = {
    {"snd_click", "global effect level_3", "snd_click_3"},
    {"snd_3_fish_drop", "global effect level_3"},
    {"snd_3_raven", "global effect level_3"},
    {"snd_3_waterpump", "global effect level_3"},
    {"snd_3_woodbroken", "global effect level_3"},
    {"snd_3_stone", "global effect level_3"},
    {"snd_3_applebite", "global effect level_3"},
    {"snd_3_apple_on_stick", "global effect level_3"},
    {"snd_3_plant", "global effect level_3"},
    {"snd_3_onejeromanta_transform", "global effect level_3"},
    {"snd_3_creature_sound", "global effect level_3"},
    {"snd_level_3_loop", "global music level_3"},
};

// Registered for "cs2" as well as "4", since both levels run the same configuration. The tag is
// "level_4" in either case.
constexpr SoundRow level_4_sounds[] = {
    {"snd_click", "global effect level_4", "snd_click_4"},
    {"snd_level_4_cemetery_loop", "global music level_4"},
    {"snd_level_4_loop", "global music level_4"},
    {"snd_4_clock", "global backgorund_sounds level_4"},
    {"snd_4_crickets", "global level_4"},
    {"snd_4_piece_of_glass", "global effect level_4"},
    {"snd_4_placing_poster", "global effect level_4"},
    {"snd_4_lightswitch", "global effect level_4"},
};

// Drawing one sprite uploads its whole texture group, so each list must touch every group that its level draws from.
// A frame costs a turn of the loading room, which makes stills and short strips the ones to list.

constexpr std::string_view global_sprites[] = {"spr_inventory_box", "spr_tavi_dream_falling"};

// Names are looked up exactly as spelled, "spr_prologie_scene_2_bg" included, so renaming a sprite
// means changing its entry here too.
constexpr std::string_view prologue_sprites[] = {
    "spr_prologie_scene_2_bg",
    "spr_prologue_house",
    "spr_prologue_dark_hall",
    "spr_prologue_door",
    "spr_prologue_jamb",
    "spr_prologue_mothers_room",
    "spr_prologue_wheelchair",
    "spr_prologue_scene_4_slider",
    "spr_prologue_scene_5_slider_left",
    "spr_prologue_scene_5_slider_right",
    "spr_prologue_scene_5_vein_3",
};

// The order is the drawing order, after the global group: "spr_inventory_box" is sprite 0 of the
// loader's queue, "spr_tavi_dream_falling" is 1 and "spr_level_1_0_bg" is 2.
constexpr std::string_view level_1_sprites[] = {"spr_level_1_0_bg", "spr_bedroom_foreground", "spr_1_0_cat_clock",
                                                "spr_1_0_2_window_frame"};

constexpr std::string_view level_cs1_sprites[] = {"spr_flight_sky", "spr_roof_tops_cutscene_1_bg",
                                                  "spr_roof_tops_cutscene_1_fg", "spr_cutscene_1_clouds_initial"};

// Nothing filters repeated names: "spr_2_0_sky" and "spr_2_0_moon" each stand here twice, so their
// frames are drawn twice and counted twice in the loader's total. The mask's movement per frame
// shrinks as the list grows, because its whole travel is divided by that total.
constexpr std::string_view level_2_sprites[] = {
    "spr_2_0_sky",
    "spr_2_0_lift_back",
    "spr_2_0_lift_bucket",
    "spr_2_0_lift_front",
    "spr_2_0_lift_star",
    "spr_2_0_rope_block",
    "spr_2_0_bucket_for_tears",
    "spr_2_0_bucket_for_tears_full",
    "spr_2_0_upper_gardens",
    "spr_2_0_moon_happy",
    "spr_2_0_satelite_off",
    "spr_2_0_special_chimney",
    "spr_2_0_tear",
    "spr_2_0_riddle_star_four",
    "spr_2_0_riddle_star_one",
    "spr_2_0_riddle_star_three",
    "spr_2_0_riddle_star_two",
    "spr_2_0_cloud_heap",
    "spr_2_0_cloud_long",
    "spr_2_0_constellation_kite",
    "spr_2_0_constellation_whale",
    "spr_2_0_mist_1",
    "spr_2_0_mist_2",
    "spr_2_0_mist_3",
    "spr_2_0_rain_butt",
    "spr_2_0_special_star_string",
    "spr_2_0_star_four",
    "spr_2_0_star_one",
    "spr_2_0_star_three",
    "spr_2_0_star_two",
    "spr_2_0_bell_turret",
    "spr_2_0_bridge",
    "spr_2_0_bridge_posts",
    "spr_2_0_far_hill",
    "spr_2_0_far_spires",
    "spr_2_0_far_town_middle",
    "spr_2_0_far_town_west",
    "spr_2_0_houses_by_the_bridge",
    "spr_2_0_houses_east",
    "spr_2_0_houses_of_the_stars",
    "spr_2_0_houses_west",
    "spr_2_0_lift_mast",
    "spr_2_0_near_chimneys",
    "spr_2_0_near_gable",
    "spr_2_0_near_tree",
    "spr_2_0_near_weathercock",
    "spr_2_0_reel_posts",
    "spr_2_0_roof_aerial",
    "spr_2_0_roof_landing",
    "spr_2_0_roof_reels_east",
    "spr_2_0_roof_reels_west",
    "spr_2_0_roof_star_chart",
    "spr_2_0_roof_upper_east",
    "spr_2_0_roof_upper_west",
    "spr_2_0_stair_post",
    "spr_2_0_stair_tower",
    "spr_2_0_turrets_east",
    "spr_2_0_turrets_west",
    "spr_2_0_shelf",
    "spr_2_0_sky",
    "spr_2_0_moon",
    "spr_2_0_moon",
};

constexpr std::string_view level_3_sprites[] = {"spr_3_0_sky", "spr_3_0_globe", "spr_3_0_1_sky", "spr_3_0_2_cyrograph"};

// Opens with the second cutscene's background because this list also serves "cs2". The last three
// names are in level 1's list too; they are repeated because a level's loading queues only its own
// group and the global one.
constexpr std::string_view level_4_sprites[] = {
    "spr_cutscene_2_background", "spr_4_0_background",     "spr_4_0_foreground",     "spr_4_0_bag",
    "spr_level_4_1_bg",          "spr_level_4_1_2_bg",     "spr_4_1_piece_of_glass", "spr_bedroom_foreground",
    "spr_1_0_cat_clock",         "spr_1_0_2_window_frame",
};

// An empty asset falls back to the sound's name, and the arguments go in another order than the
// fields. The "snd_steps_grass" row registers that name with an asset of the same name, while
// level 1's click registers "snd_click" with "snd_click_1".
void register_sounds(std::span<const SoundRow> rows) {
    for (const SoundRow& row : rows) {
        sounds().register_sound(row.name, row.asset.empty() ? row.name : row.asset, row.classes);
    }
}

// The group is created before the loop because adding to a missing group is fatal. It belongs to
// the calling entity, so this has to run with the loader as self(). Nothing is queued for drawing
// here: load_configurations() does that once the group is complete.
void configure(std::string_view group, std::span<const std::string_view> sprites, std::span<const SoundRow> rows) {
    register_sounds(rows);
    loader_create_group(group);
    for (const std::string_view sprite : sprites) loader_add_group_sprite(sprite, group);
}

}  // namespace

// The empty braces give an empty span, so this group brings sprites and no sounds. The group names
// in these functions must match the ones that load_configurations() asks for, or the lookup ends
// in a fatal error.
void loader_configuration_global() { configure("global", global_sprites, {}); }
void loader_configuration_player_prologue() { configure("prologue", prologue_sprites, prologue_sounds); }
void loader_configuration_player_level_1() { configure("1", level_1_sprites, level_1_sounds); }
void loader_configuration_player_level_cs1() { configure("cs1", level_cs1_sprites, level_cs1_sounds); }
void loader_configuration_player_level_2() { configure("2", level_2_sprites, level_2_sounds); }
void loader_configuration_player_level_3() { configure("3", level_3_sprites, level_3_sounds); }
// The group is called "4" even when the level entered is "cs2", and the loader's table names it so
// in both rows.
void loader_configuration_player_level_4() { configure("4", level_4_sprites, level_4_sounds); }

// Only registers sounds, so it needs no group and adds nothing to the loader's total. It can
// therefore run from an alarm while the frames are still being drawn.
void loader_global_audio() { register_sounds(movement_sounds); }

}  // namespace vm
