/*
 * Brings the game up once and then furnishes each gameplay room. main_init() resets the globals
 * before it loads the settings, which depend on one of the flags, and loads the language after
 * them. In a room, object_manager::create() places the HUD and the controllers, with the input
 * controllers chosen by the room's type. at_each_room_start() sets up the camera and the fade, and
 * clears away what the last room left.
 */
#include "runtime/start_up.h"

#include "build_settings.h"
#include "platform/engine.h"
#include "runtime/camera.h"
#include "runtime/fades.h"
#include "runtime/globals.h"
#include "runtime/hooks.h"
#include "runtime/operations/entities.h"
#include "runtime/saves/map_file.h"
#include "runtime/saves/slot.h"
#include "runtime/sound.h"
#include "runtime/translation.h"

namespace vm {
namespace {

constexpr int controller_depth = 0;
// The pictures of the loading room alone.
constexpr std::string_view loader_texture_group = "loader";
constexpr double strip_height = 300;
constexpr double strip_depth_before_gui = 10000;

// What every gameplay room gets after its input controllers, in this order.
struct StandardEntity {
    std::string_view kind;
    std::string_view layer;
};

constexpr StandardEntity standard_entities[] = {
    {"inventory", "GUI_inventory_box"},         {"diary_controller", "Globals"},
    {"hint_timer_calculator", "Globals"},       {"mouse_cursor_controller", "GUI"},
    {"steam_screenshot_controller", "Globals"}, {"steam_achievements_controller", "Globals"},
    {"ads_cta_controller", "Globals"},          {"rating_request_controller", "Globals"},
};

void load_or_create_settings() {
    if (map_exists(settings_file)) {
        loadgame_settings();
    } else {
        // No file here means a first start or a damaged file that was set aside; the notice is for
        // the second case.
        tell_if_set_aside(settings_file);
        create_settings_savefile();
    }

    if (globals().g_development_disable_music) {
        // The zeros are written to the file, so they remain after the flag is turned off.
        set_savefile_settings("music_level", 0);
        set_savefile_settings("sound_level", 0);
        savegame_settings();
    }
}

void create_input_controllers() {
    create_standard_entity(controller_depth, "mouse_controller_parent");
    switch (get_room_type()) {
        case RoomType::first_person:
            run_hook(&RuntimeHooks::create_riddle_go_back_gui);
            create_standard_entity(controller_depth, "riddle_mouse_controller");
            break;
        // A globe room gets the normal movement controller as well as its own.
        case RoomType::globe:
            create_standard_entity(controller_depth, "globe_movement_mouse_controller");
            create_standard_entity(controller_depth, "normal_movement_mouse_controller");
            break;
        case RoomType::normal: create_standard_entity(controller_depth, "normal_movement_mouse_controller"); break;
        // These rooms get the parent mouse controller alone.
        case RoomType::cutscene:
        case RoomType::spiral:
        case RoomType::menu: break;
    }
}

// Not every room has a controller, nor every level music.
void create_optional_controller(std::string_view kind) {
    if (kind_exists(kind)) instance_create(off_stage, off_stage, controller_depth, kind);
}

}  // namespace

void main_init() {
    // Has to come first, because load_or_create_settings() reads a flag from here.
    globals() = {};
    game().pointer_sprite = "spr_cursor_default";
    game().system.show_system_pointer(false);
    start_sound_classes();
    load_or_create_settings();
    // Needs the settings, which hold the number of the language.
    translator_init();
    game().services.analytics->start(build_settings::analytics_property, build_settings::app_name,
                                     build_settings::app_version, build_settings::app_id);
}

void object_manager::create() {
    debug_log("object_manager: initialized");
    run_hook(&RuntimeHooks::create_gui);
    create_input_controllers();
    for (const StandardEntity& row : standard_entities) create_standard_entity(row.layer, row.kind);
    create_standard_entity(controller_depth, "mobile_achievement_controller", Copies::one);

    create_optional_controller(room_name() + "_controller");
    game().services.analytics->screen_view(room_name());
    // Placed after the room's controllers, so that sounds registered during their creation are
    // covered.
    apply_volume_settings();
    // In level 2 this looks for "level_2_music_controller".
    create_optional_controller(fmt::format("level_{}_music_controller", get_current_level_index()));
}

void at_each_room_start() {
    debug_log("Start room script.");
    camera_init();
    fast_fade_out();

    debug_log("Stopping all sounds with class 'effect' in order to prevent room sounds transfer.");
    // Class "music" is left alone, so music can play on into the new room. The spelling of the
    // second class is the one that start_sound_classes() creates it under, and the two must agree.
    sounds().stop_class("effect");
    sounds().stop_class("backgorund_sounds");

    bg_fix_for_mac();
    globals().g_first_person_view = false;
    globals().g_override_room_mode.reset();

    // The room has all its pictures now: the loading room's own, and the pages that the new level did not take
    // over from the old, would only fill memory.
    texture_flush_group(loader_texture_group);
    texture_free_dropped();
}

void bg_fix_for_mac_tile::create() {
    image_xscale = room_width();
    image_yscale = strip_height;
    // Created at y -1, the strip moves up to -301, clear of the top edge.
    y -= strip_height;
}

void bg_fix_for_mac() {
    instance_create<bg_fix_for_mac_tile>(0, -1, layer_named("GUI").depth - strip_depth_before_gui);
}

}  // namespace vm
