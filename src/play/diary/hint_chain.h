#pragma once

// The hint cards of each level, in the order of its puzzle's steps. A card's picture is the sprite "spr_<kind>".

#include <array>
#include <span>
#include <string_view>

#include "runtime/levels.h"

namespace vm {

struct HintRow {
    LevelIndex level;
    int page;
    std::string_view kind;
    std::string_view bought_key;                 // in the global map
    std::array<std::string_view, 2> step_flags;  // in the level's map; one or two
    std::string_view placed_once = {};           // a flag of the level's without which its page leaves it out
    // Its tests are called after its kind, as in "level_1_hint_key_window_is_done", but for those named here.
    struct {
        std::string_view unlocked, done, active;
    } test_names = {};

    // The player has done its step.
    bool is_done() const;
    // Done or bought, so its picture shows.
    bool is_unlocked() const;
    // It is the first of its level, or the card before it is done. A locked card then offers to unlock.
    bool is_next() const;
    // It waits for the player, so the diary opens on its page.
    bool is_active() const;
};

std::span<const HintRow> hint_rows();

// Places the cards of the page that is open, the first on the left.
void diary_load_level_hints(LevelIndex level);
// Turns to the first active card of the current level, if there is one.
void hint_current_set_page();
bool diary_hint_is_any_active();

// Runs a card's test, a page's content script, or a level's loader, picker or any-active test, by its name. A test
// gives its result, and the others true. An unknown name is fatal.
bool run_hint_script(std::string_view name);

}  // namespace vm
