#pragma once

// A card on the diary's page. While it is locked it shows a mask, and when its turn has come it offers to unlock.

#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace vm {

struct hint_parent : Kind<"hint_parent"> {
    enum Alarm { offer_alarm, unlock_alarm };

    std::string_view this_obj;  // its kind, by which its offer finds it
    std::string savefile_var;   // its bought key
    const Sprite* orginal_sprite = nullptr;
    bool unlock_hint = true;
    bool unlock_done = true;  // the picture stands at full opacity
    std::vector<std::string> done_vars;
    std::vector<std::string> activate_vars;

    void create() override;
    void alarm(int number) override;
    void step() override;

    void lock(bool with_offer);
};

struct hint_parent_v2 : Kind<"hint_parent_v2", hint_parent> {
    void create() override;
};

// For the create event of a card that is no row of the chain. A key is the level's, or else a global one.
void hint_init(std::string_view bought_key);
void hint_done_vars(std::vector<std::string> keys);
void hint_activate_var(std::vector<std::string> keys);
void hint_run();

// Every card, and whatever it offers.
void remove_hints();

void register_hint_cards(Content& content);

}  // namespace vm
