#pragma once

// The switches with which a scripted sequence takes the player's means of acting away, and the buttons of the HUD.

#include "runtime/runtime.h"

namespace vm {

// Hides the bar and the icons, drops the held item, removes speech and stops taps. Leaves the cursor flag alone.
void disable_gui();
// Switches everything on, the cursor flag too.
void enable_gui();
void disable_cursor();
void enable_cursor();
bool mobile_mode_check();

// The pause icon, the diary icon and the eraser.
void create_gui();
void create_riddle_go_back_gui();
void create_modal_bg();
void destroy_modal_bg();

// Has the calling pauser keep the bar, the diary icon and Tavi's speech running under a close-up.
void dont_pause_on_fpw();

// Tells the analytics services. The services layer, which holds the catalogue of events, fills the hook.
void report_event(std::string_view category, std::string_view action);
struct PlayHooks {
    std::function<void(std::string_view category, std::string_view action)> report_event;
};

}  // namespace vm
