#pragma once

// The start of the game, and the set-up of each gameplay room.

#include "platform/world/entity.h"

namespace vm {

// Resets the game-wide flags, starts the sound classes, loads or creates the settings, loads the language and starts
// analytics.
void main_init();

// Placed once in every gameplay room. It makes the HUD, the input and service controllers, then "<room>_controller"
// and last "level_<index>_music_controller", where there are such kinds. All of that precedes the camera.
struct object_manager : Kind<"object_manager"> {
    void create() override;
};

// The creation code of every gameplay room: makes the camera and the opening fade, silences the last room's effects
// and clears the per-room flags.
void at_each_room_start();

// A strip above the GUI's top edge, which hides whatever is drawn up there on a screen taller than the picture.
struct bg_fix_for_mac_tile : Kind<"bg_fix_for_mac_tile"> {
    void create() override;
    void draw() override {}
    void draw_gui_end() override { draw_self(); }
};
void bg_fix_for_mac();

}  // namespace vm
