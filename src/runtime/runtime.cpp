/*
 * Hands the runtime's share of the game to a Content: fonts, entity kinds, and the functions to
 * run for named rooms and at set moments. register_runtime is the one entry point, and the two
 * helpers are private to it. The functions are only stored here; their work comes later.
 */
#include "runtime/runtime.h"

namespace vm {
namespace {

// Some kinds come with a sprite name and some without. fade_in and fade_out share one black tile,
// as the two white effects share a white one.
void register_kinds(Content& content) {
    content.add<wall_parent>("spr_area");
    content.add<parent_dont_pause>();
    content.add<pause_obj_parent>();

    content.add<object_manager>();
    content.add<bg_fix_for_mac_tile>("spr_bg_fix_for_mac_tile");
    content.add<exit_riddle>("spr_go_back_icon");
    content.add<camera>();

    content.add<loader>();
    content.add<loader_black_mask>("spr_loader_black_mask");
    content.add<loading_light>("spr_loading_light");

    content.add<fade_in>("spr_black_screen_tile");
    content.add<fade_out>("spr_black_screen_tile");
    content.add<fade_out_white_slow>("spr_white_screen_tile");
    content.add<effect_white_flash>("spr_white_screen_tile");
    content.add<white_boom_controller>();
    content.add<modal_bg_tile_dark>("spr_modal_bg_tile_dark");
    content.add<light_controller>();
    content.add<light_point>("spr_light_point");

    content.add<save_notice>("spr_save_notice");

    content.add<parallaxa>();
    content.add<middle_parent_parallaxa>();
    content.add<background_parent_parallaxa>();
}

// Assigning a creation code replaces one under the same key, but push_back appends: registering
// twice would list every hook twice.
void register_creation_codes(Content& content) {
    content.creation_codes["splash"] = [] {
        main_init();
        game().pointer_sprite.clear();
    };
    content.creation_codes["menu"] = [] {
        // With 0, which a new installation starts with, the menu loads no slot.
        if (get_savefile_settings("current_savefile") != 0) create_and_load_savefile();
    };
    content.creation_codes["savefile_screen"] = [] { create_standard_entity(0, "savefile_controller"); };
    content.creation_codes["at_each_room_start"] = at_each_room_start;
    content.start_up.push_back(require_every_room);
    // Stands ahead of show_save_notice, since the retry can itself report trouble.
    content.room_start.push_back(write_refused_maps);
    content.room_start.push_back(show_save_notice);
    // Refused changes wait only in memory, so whatever this cannot write is lost with the process.
    content.before_end.push_back(write_refused_maps);
}

}  // namespace

void register_runtime(Content& content) {
    register_fonts(content);
    register_kinds(content);
    register_creation_codes(content);
}

}  // namespace vm
