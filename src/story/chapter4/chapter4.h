#pragma once

#include "story/thing.h"

namespace vm {

// The rooms' shares of register_chapter4().
void register_cemetery(Content& content);
void register_bedroom_revisited(Content& content);
void register_open_window(Content& content);
void register_blackout(Content& content);

// Whether the Oneiromancer has come and gone. From then on the portal is all that is left of the bedroom.
inline bool oneiromancer_has_left() { return get_savefile_var("onieromancer_walk_out_finished") == 1; }

// Takes the player's means of acting away, and turns Tavi to the side from which he will come.
void hold_tavi_for_blackout();

// A picture that a room holds from the start, and that stays only once the level has its flag. For add_row().
struct EarnedPicture : Entity {
    explicit EarnedPicture(std::string_view key) : flag(key) {}
    void create() override { remove_until(flag); }

    std::string_view flag;
};

}  // namespace vm
