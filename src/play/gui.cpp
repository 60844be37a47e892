/*
 * Switches the player's controls through shared flags in globals(), and creates or removes the
 * HUD's buttons and the modal background. A flag that already has the wanted value is neither set
 * nor logged again. Events for analytics pass through a hook in the game's state.
 */
#include "play/gui.h"

#include "play/inventory.h"
#include "play/speech.h"
#include "play/taps.h"

namespace vm {
namespace {

void switch_on(bool& flag, std::string_view operation, std::string_view flag_name) {
    if (flag) return;
    flag = true;
    debug_log("{} executed: {} = true", operation, flag_name);
}

}  // namespace

// The GUI flag stands for the whole switch, so a second call does nothing. Calls are not counted:
// one enable_gui undoes several.
void disable_gui() {
    if (!globals().g_gui_enabled) return;
    debug_log("Disable GUI script executed");
    globals().g_gui_enabled = false;
    globals().g_inventory_enabled = false;
    clear_selected_item();
    destroy_instance<text>();
    mouse_disable();
}

// Each flag is tested by itself, since disable_cursor can clear the cursor's alone. mouse_enable
// runs at every call, even with all three flags set.
void enable_gui() {
    switch_on(globals().g_gui_enabled, "enable_gui", "g_gui_enabled");
    switch_on(globals().g_inventory_enabled, "enable_gui", "g_inventory_enabled");
    switch_on(globals().g_cursor_enabled, "enable_gui", "g_cursor_enabled");
    mouse_enable();
}

void disable_cursor() {
    if (!globals().g_cursor_enabled) return;
    debug_log("Disable Coursor script executed");
    globals().g_cursor_enabled = false;
}

void enable_cursor() { switch_on(globals().g_cursor_enabled, "enable_cursor", "g_cursor_enabled"); }

bool mobile_mode_check() { return globals().g_mobile_gui; }

void create_gui() {
    for (const char* kind : {"pause_game", "diary", "eraser"}) create_standard_entity("GUI_buttons_top", kind);
}

void create_riddle_go_back_gui() { instance_create<exit_riddle>(off_stage, off_stage, "GUI_buttons_bottom"); }

void create_modal_bg() { instance_create<modal_bg_tile_dark>(off_stage, off_stage, "GUI_modal"); }
void destroy_modal_bg() { destroy_instance<modal_bg_tile_dark>(); }

void dont_pause_on_fpw() {
    for (const char* kind : {"inventory", "items", "action_icon_parent", "mouse_cursor_controller", "diary", "text",
                             "conversation_parent"}) {
        pause_add_dont_pause_object(kind);
    }
}

// The hook must be filled before the first event, as calling an empty std::function throws.
void report_event(std::string_view category, std::string_view action) {
    game().state<PlayHooks>().report_event(category, action);
}

}  // namespace vm
