/*
 * Adds the shared button and title parents to the Content, then lets each screen add its own
 * kinds; the developer menu is registered whatever the mode.
 */
#include "frontend/frontend.h"

#include "frontend/screens.h"

namespace vm {

void register_frontend(Content& content) {
    content.add<menu_button_parent>();
    content.add<menu_titles_parent>();

    register_splash(content);
    register_main_menu(content);
    register_slot_screens(content);
    register_difficulty_selectors(content);
    register_level_select(content);
    register_settings_screen(content);
    register_pause_icon(content);
    register_pause_menu(content);
    register_end_screen(content);
    register_developer_menu(content);
}

}  // namespace vm
