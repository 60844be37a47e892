// The well that the star fell into, and its pump. It takes water, a fish to light it, and a rod.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

// Rests on its first frame, and plays once whenever it is given a speed.
struct PlaysOnce : PlacedThing {
    void create() override {
        PlacedThing::create();
        hold_frame(0);
    }
    // Brings the speed back to 0, which the pump reads as the sign that its handle is at rest.
    void animation_end() override { hold_frame(0); }
};

void play_once(std::string_view kind, double speed) {
    with(kind, [&](Entity& thing) { thing.image_speed = speed; });
}

// Tests progress from the latest stage back, since the earlier flags stay set: with fish and water
// both in, the line about the fish is the one spoken. Before the water she says nothing.
void look_into_well() {
    play_once("3_0_well", 0.4);
    if (get_savefile_var("star_taken")) return;
    if (get_savefile_var("fish_droped_in_well")) return player_speak("click_on_well_fish_added_but_vive_missing");
    if (get_savefile_var("water_added_to_well")) player_speak("click_on_well_after_water_added");
}

void drop_fish_into_well() {
    // Refused before anything is dropped, so she keeps the fish until there is water.
    if (!get_savefile_var("water_added_to_well")) return player_speak("using_fish_on_well_before_water_added");
    // The flag and the loss of the fish come before leaving, as leave_planet_for saves the game
    // and the planet's angle.
    save_set_true("fish_droped_in_well");
    drop_item(Item::magic_fish);
    leave_planet_for("level_3_1");
}

// The star is hers before the scene begins, so no way out of that scene can lose it.
void fish_for_star() {
    if (!get_savefile_var("fish_droped_in_well") || !get_savefile_var("water_added_to_well")) {
        return player_speak("click_on_well_vine_added_but_fish_missing");
    }
    // Taking the star here also shuts the well: its step turns the collision mask off from this
    // flag.
    save_set_true("star_taken");
    pickup_item(Item::star);
    drop_item(Item::fishing_rod);
    leave_planet_for("level_3_2");
}

// The loose handle, at the Oneiromancer's feet.
constexpr Taken taken_things[] = {
    {.kind = "3_0_pump_lever", .item = Item::well_lever, .flag = "missing_water_pump_element_taken"},
};

struct room_3_0_water_pump : Kind<"3_0_water_pump", PlacedThing> {
    void step() override {
        cursor_to_use = get_savefile_var("water_pump_fixed") ? CursorKind::use : CursorKind::look;
        // The handle exists once it has been fitted. While it swings the pump is inactive, so a
        // new stroke waits for the last one to end.
        if (const Entity* handle = instance_first("3_0_water_pump_lever")) active = handle->image_speed == 0;
        PlacedThing::step();
    }
    void click() override {
        const Item item = selected_item();
        if (item == Item::well_lever) {
            drop_item(Item::well_lever);
            save_flag("water_pump_fixed");
            // Fitting the handle is a click of its own, and pumping takes another.
            return spawn_on_planet("3_0_water_pump_lever_parent", "Pump_lever");
        }
        if (item != Item::none) return get_use_sth_on_item_random();

        // The first stroke fills the well and has her speak. Later ones skip this block and give
        // just the sound and the swing.
        if (!get_savefile_var("water_added_to_well")) {
            if (!get_savefile_var("water_pump_fixed")) return player_speak("click_on_wanter_pump_without_lever");
            save_flag("water_added_to_well");
            player_speak("using_pump_to_add_water_to_well");
        }
        sounds().play("snd_3_waterpump");
        play_once("3_0_water_pump_lever", 0.5);
    }
};

struct room_3_0_well : Kind<"3_0_well", PlaysOnce> {
    void step() override {
        if (get_savefile_var("star_taken")) instance_disable_collision_mask();
        PlaysOnce::step();
    }
    void click() override {
        switch (selected_item()) {
            case Item::none: return look_into_well();
            case Item::magic_fish: return drop_fish_into_well();
            case Item::fishing_rod: return fish_for_star();
            default: return get_use_sth_on_item_random();
        }
    }
};

// The fish's light, from below.
struct room_3_0_well_glow : Kind<"3_0_well_glow", PlacedThing> {
    void step() override {
        PlacedThing::step();
        // Set after the parent's step, so that this alpha is the one that stands.
        image_alpha = get_savefile_var("fish_droped_in_well") ? 1 : 0;
        // The wait is reached once the star is taken, so its 60 steps do not run before that.
        if (get_savefile_var("star_taken") && wait(60)) destroy();
    }
};

}  // namespace

void register_well(Content& content) {
    add_taken_things<PlacedThing>(content, taken_things);
    add_with_sprite<room_3_0_water_pump>(content);
    // The handle and the well's bottom need no class of their own: play_once finds a thing by its
    // kind and gives it a speed.
    content.add_row<PlaysOnce>("3_0_water_pump_lever", "spr_3_0_water_pump_lever");
    add_with_sprite<room_3_0_well>(content);
    content.add_row<PlaysOnce>("3_0_well_bottom", "spr_3_0_well_bottom");
    add_with_sprite<room_3_0_well_glow>(content);
}

}  // namespace vm
