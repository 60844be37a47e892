/*
 * Answers presses with remarks, hands over the puzzle piece once, and builds the two dust types.
 * The dust goes into the game's state, where level_5_dust() finds it, while the progress of the
 * piece is kept in savefile flags.
 */
#include "story/chapter5/chapter5.h"

namespace vm {
namespace {

// Gives a type what both sizes of dust share: a long life, a slow curl, and a fade from faint to nearly nothing.
std::shared_ptr<const ParticleType> as_dust(ParticleType type) {
    type.sprite = "spr_particle_flare";
    type.life = {1500, 4500};
    type.alphas = {0.1, 0.01};
    // Set after the caller's range, so {220, 310} keeps its ends and gains only the curl.
    type.direction.increase = 0.04;
    return std::make_shared<const ParticleType>(std::move(type));
}

}  // namespace

void room_5_0_cliff_click() { say_remark({.says = "click_on_cliff_ending"}); }

void room_5_0_1_owl_relief() { say_remark({.says = "click_on_obelisk_owl_relief"}); }

void room_5_0_1_spot() {
    if (selected_item() != Item::none) return get_use_sth_on_item_random();
    // Nothing is said or given until branch_switched_on is set, nor again once puzzle_taken is.
    if (get_savefile_var("puzzle_taken") || !get_savefile_var("branch_switched_on")) return;
    // Set before savegame(), so that the save knows the piece is gone.
    set_savefile_var("puzzle_taken", 1);
    pickup_item(Item::missing_puzzle);
    savegame();
    player_speak("pickup_owl_puzzle");
    destroy_instance();
}

void room_5_0_tavi_start_room_conversation() {
    conversation({{"l_5_tavi_to_herself_start_level_conversation", Avatar::tavi_dreaming}});
}

void level_5_part_small() {
    level_5_dust().pt_dust = as_dust({.size = {0.2, 0.8},
                                      .colors = {{223, 114, 26}},
                                      .additive = true,
                                      .speed = {0.1, 0.4},
                                      .direction = {220, 310}});
}

void level_5_part_large() {
    level_5_dust().pt_dustBig =
        as_dust({.size = {0.8, 2.4}, .colors = {{235, 191, 113}}, .speed = {0.2, 0.8}, .direction = {240, 300}});
}

}  // namespace vm
