#pragma once

#include <optional>

#include "platform/game.h"
#include "runtime/item.h"
#include "runtime/levels.h"

namespace vm {

// The game-wide flags, with the values that main_init() gives them. None of them is saved.
struct Globals {
    bool g_gui_enabled = true;  // the item bar, icons, pause, diary and tap marks are usable
    bool g_inventory_enabled = true;
    bool g_cursor_enabled = true;
    int g_max_items = inventory_size;
    Item g_selected_item = Item::none;
    bool g_first_person_view = false;  // a close-up is open, so everything is within reach
    bool g_show_diary = false;
    bool g_show_settings = false;  // the pause menu is up
    bool g_mobile_gui = true;      // the touch interface, which every system uses
    std::optional<LevelMode> g_override_room_mode;
    int g_screenshot_number = 1;
    std::optional<int> g_steps_sound;  // the surface that Tavi is heard moving on
    bool g_development_mode = false;
    bool g_development_disable_music = false;
    double g_conversation_text_width = 500;
    double g_conversation_text_font_size = 16;
    double g_conversation_text_line_break_height = g_conversation_text_font_size * 1.5;
    double g_break_to_next_dialog_height = 208;  // a taller text is split into pages
    int g_cursor_state = 2;                      // a room's default: taps make her walk
};

inline Globals& globals() { return game().state<Globals>(); }

}  // namespace vm
