/*
 * Changes rooms by writing the old and new names to the global save before room_goto(), with
 * variants that go through the loader, wait for a fade or only record the change. It also runs the
 * button that leads out of a riddle to the saved previous room.
 */
#include "runtime/room_changes.h"

#include <sstream>
#include <string>

#include "platform/engine.h"
#include "runtime/camera.h"
#include "runtime/fades.h"
#include "runtime/globals.h"
#include "runtime/hooks.h"
#include "runtime/loader.h"
#include "runtime/saves/store.h"

namespace vm {
namespace {

constexpr double back_button_left = 110;
constexpr double back_button_bottom = 110;

void save_room_names(std::string_view from, std::string_view to) {
    set_savefile_global("previous_level", from);
    set_savefile_global("current_level", to);
    savegame_global();
}

void record_change(std::string_view from, std::string_view to) {
    // Before the name is saved, or every Continue would lead to the same missing room.
    require_room(to);
    globals().g_selected_item = Item::none;
    save_room_names(from, to);
    if (get_previous_level_index() != get_current_level_index()) loadgame();
}

void enter_room(std::string_view name) {
    require_room(name);
    room_goto(name);
}

}  // namespace

void require_every_room() {
    std::istringstream names(game().files.require("rooms/rooms.txt", data_bytes::list));
    for (std::string name; std::getline(names, name);) {
        if (!name.empty()) require_room(name);
    }
}

void go_to_room(std::string_view from, std::string_view to) {
    record_change(from, to);
    debug_log("Script: go from room {} to room {}", from, to);
    enter_room(to);
}

void go_to_room_with_loader(std::string_view from, std::string_view to) {
    // Set before record_change(), whose save then includes it.
    set_savefile_global("current_diary_page", 1);
    record_change(from, to);
    texture_flush();
    audio_flush();
    debug_log("Script: go from room {} to room {} with loading screen!", from, to);
    // The saved current_level already names `to`, though the room entered here is the loader.
    enter_room("loader");
}

// Must be called again until the fade is done: each earlier call returns before the room change.
void go_to_room_with_slow_fade_in(std::string_view from, std::string_view to) {
    fade_in_start();
    run_hook(&RuntimeHooks::disable_cursor);
    run_hook(&RuntimeHooks::disable_gui);
    if (!is_fade_in_done()) return;

    run_hook(&RuntimeHooks::enable_cursor);
    run_hook(&RuntimeHooks::enable_gui);
    go_to_room(from, to);
}

// Records the change and stays in the present room.
void go_to_room_with_ad(std::string_view from, std::string_view to) {
    record_change(from, to);
    debug_log("Script: go from room {} to room ad room", from);
}

void go_to_ea_end_screen() {
    texture_flush();
    audio_flush();
    go_to_room("level_7_1", "end_of_ea");
}

void exit_riddle::step() {
    // Follows the camera at the same offsets that draw_gui() uses: a camera at (400, 0) and 768
    // high puts the entity at (510, 658).
    x = get_camera_x() + back_button_left;
    y = get_camera_y() + get_camera_h() - back_button_bottom;
}

void exit_riddle::left_pressed() {
    if (!globals().g_gui_enabled) return;

    sounds().play("snd_click");
    // Read before save_room_names() overwrites it. Going back from a riddle to a hall, the save
    // then holds the riddle as previous and the hall as current.
    const std::string way_back = previous_level_get();
    save_room_names(current_level_get(), way_back);
    enter_room(way_back);
}

void exit_riddle::draw_gui() {
    if (globals().g_gui_enabled) draw_sprite(*sprite(), 0, back_button_left, gui_height() - back_button_bottom);
}

}  // namespace vm
