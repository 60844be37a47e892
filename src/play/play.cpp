/*
 * Registers the play layer's kinds with the content, some with a sprite, and queues the step that
 * hands GUI and cursor functions to the runtime. The registration happens at once, while the hooks
 * are set when the start-up list runs.
 */
#include "play/play.h"

namespace vm {

void register_play(Content& content) {
    content.add<highlight_obj_parent>();
    content.add<parent_item>();
    content.add<globe_object_parent>();
    content.add<mobile_interact_icon>("spr_investigate_icon");
    content.add<mobile_interact_globe_icon>("spr_investigate_icon");
    content.add<mobile_interact_globe_icon_second>("spr_investigate_icon");
    content.add<small_icons_master_parent>("spr_interact_icon");
    content.add<interact_icons_parent>();
    content.add<globe_interact_icons_parent>();

    content.add<mouse_controller_parent>();
    content.add<normal_movement_mouse_controller>();
    content.add<riddle_mouse_controller>();
    content.add<globe_movement_mouse_controller>();
    content.add<static_run_mouse_controller>();
    content.add<mouse_click_parent>();
    content.add<mouse_click>("spr_mouse_click");
    content.add<mouse_click_riddle>("spr_mouse_click_riddle");
    content.add<mouse_click_globe>("spr_mouse_click_globe");
    content.add<mouse_click_static>("spr_mouse_click_static");
    content.add<parent_stop_mouse>("spr_area");
    content.add<stop_mouse_middlegrund>("spr_area");

    // Added ahead of player_wheelchair and player_normal, which are built on it.
    content.add<player_parent>();
    content.add<player_wheelchair>("spr_player_wheelchair");
    content.add<player_normal>("spr_tavi_dream_state");
    content.add<disable_player_shadow_mask>("spr_area");

    content.add<inventory>();
    // A slot is a hit area, so it gets a mask sprite. The inventory draws the item's picture.
    content.add<items>("spr_items_mask");
    content.add<mouse_cursor_controller>("spr_cursor_mask");
    content.add<action_icon_parent>("spr_interact_icon");

    content.add<text>();
    content.add<conversation_parent>();
    content.add<conversation_controller>("spr_conversation_controller");
    content.add<conversation_dialog>();

    register_diary(content);

    content.start_up.emplace_back([] {
        // Filled by position: the six functions must stay in the order of the fields in the hooks'
        // type. Through them the runtime can call this layer.
        runtime_hooks() = {disable_gui,   enable_gui, disable_cursor,
                           enable_cursor, create_gui, create_riddle_go_back_gui};
    });
}

}  // namespace vm
