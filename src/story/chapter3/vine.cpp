// The fishing line: the raven drops a grape, and the grape makes a vine of the seedling.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

// A click leads to the take-off clip, the end of that clip to the flying one, and flying to the
// climb in step(), which ends with the raven removed and "raven_gone" saved.
struct room_3_0_raven : Kind<"3_0_raven", PlacedThing> {
    enum Alarm { take_off_alarm, fidget_alarm };
    static constexpr std::string_view taking_off = "spr_3_0_raven_fly_start";
    static constexpr std::string_view flying = "spr_3_0_raven_fly_idle";

    void create() override {
        PlacedThing::create();
        hold_frame(0);
        set_alarm(fidget_alarm, 10);
        remove_once("raven_fly_started");
    }

    void click() override;

    void alarm(int number) override {
        if (number == take_off_alarm) {
            // A fidget still due would replace the take-off clip, and the flight hangs on that
            // clip coming to its end.
            cancel_alarm(fidget_alarm);
            play(taking_off, 0.6);
        } else {
            choose({true, false}) ? play("spr_3_0_raven_idle_short", 0.4) : play("spr_3_0_raven", 0.6);
        }
    }

    void step() override {
        if (shows(flying)) {
            rise(4);
            pos_on_globe += 0.6;
            image_angle_align += 0.2;
            // The distance is negative on one side of the planet, so its size is what counts.
            if (greater(std::abs(pos_globe_x), 1300)) {
                debug_log("RAVEN DESTROYED");
                save_flag("raven_gone");
                // Leaves at once, so that a destroyed raven is not placed again.
                return destroy();
            }
        }
        PlacedThing::step();
    }

    void animation_end() override {
        // The order matters: once the flying clip is started here, the next line sees it and
        // returns, so the raven is not put back to rest. Just the idle clips get past both lines,
        // and the next fidget follows 60 to 105 steps later.
        if (shows(taking_off)) play(flying, 0.6);
        if (shows(flying)) return;
        hold_frame(0);
        set_alarm(fidget_alarm, 60 + random_real(45));
    }

    void play(std::string_view clip, double pace) {
        set_sprite(clip);
        // A new clip must start from its beginning, not from the frame the last one had reached.
        image_index = 0;
        image_speed = pace;
    }
};

// Her line about it, 75 frames later, gives the GUI back.
void room_3_0_raven::click() {
    if (selected_item() != Item::none) return player_speak("using_anything_on_raven");
    save_flag("raven_fly_started");
    sounds().play("snd_3_raven");
    hold_player();
    with<room_3_0_raven>([](Entity& raven) { raven.set_alarm(room_3_0_raven::take_off_alarm, 1); });
    // The alarm is the level controller's, so her line does not depend on the raven still being
    // there.
    the("level_3_0_controller").set_alarm(after_raven_alarm, 75);
    spawn_on_planet("3_0_grape_parent", "Grape");
}

constexpr Taken raven_grape{.item = Item::grape_from_raven, .flag = "grape_taken", .says = "pickup_grape_from_raven"};

// Drops from the raven's beak onto the roof of the well.
struct room_3_0_grape : Kind<"3_0_grape", TakenThing<PlacedThing>> {
    double roof_radius = 0;

    room_3_0_grape() : Kind(raven_grape) {}
    void create() override {
        TakenThing::create();
        // The radius it was placed with is the roof's, and must be read before the next line lifts
        // the grape to the beak. Once the raven is gone the grape is not lifted, and lies on the
        // roof from the start.
        roof_radius = pos_globe_x;
        if (!get_savefile_var("raven_gone")) pos_globe_x = pos_globe_y = 594.98;
    }

    void step() override {
        // Falls 2.13 a step until it is no longer above the roof, so it may come to rest up to
        // that much lower.
        if (greater(std::abs(pos_globe_x), roof_radius)) rise(-2.13);
        PlacedThing::step();
    }
};

struct room_3_0_seedling : Kind<"3_0_seedling", PlacedThing> {
    void step() override {
        // Read from the save in each step, so the seedling gives way to the vine both right after
        // the grape is used and on a later visit.
        active = !get_savefile_var("grape_used_on_seeding");
        if (!active) instance_disable_collision_mask();
        PlacedThing::step();
    }
    void click() override {
        const Item item = selected_item();
        if (item == Item::grape_from_raven) {
            drop_item(Item::grape_from_raven);
            save_flag("grape_used_on_seeding");
            sounds().play("snd_3_plant");
            spawn_on_planet("3_0_vine_parent", "Vine");
            // The player is held while the vine grows. The end of its animation gives the GUI
            // back.
            hold_player();
        } else if (item != Item::none) {
            get_use_sth_on_item_random();
        } else if (!get_savefile_var("grape_used_on_seeding")) {
            player_speak("click_on_seedling_before_grape_added");
        }
    }
};

// It grows again on each visit to the room, until it is taken.
constexpr Taken grown_vine{.item = Item::vine, .flag = "vine_taken", .says = "pickup_vine"};

struct room_3_0_vine : Kind<"3_0_vine", TakenThing<PlacedThing>> {
    room_3_0_vine() : Kind(grown_vine) {}
    void create() override {
        TakenThing::create();
        image_speed = 0.4;
    }

    void animation_end() override {
        // Without the hold the animation would start over and come to its end again.
        hold_last_frame();
        if (!conversation_check()) enable_gui();  // a conversation gives it back itself, when it is over
    }
};

// Both parts are used up. The selection is cleared last, as the item that was selected is one of
// them.
void join(Item first, Item second, Item result, std::string_view flag) {
    drop_item(first);
    drop_item(second);
    pickup_item(result);
    save_flag(flag);
    clear_selected_item();
}

void using_vine_on_sharp_branch() {
    join(Item::sharp_branch, Item::vine, Item::rod_with_no_hook, "vine_combined_with_stick");
}

// The second half of a chain: branch and vine make the rod with no hook, and that rod with the
// chisel makes the fishing rod that the well takes.
void using_chisel_hook_on_rod_no_hook() {
    join(Item::chisel, Item::rod_with_no_hook, Item::fishing_rod, "fish_hook_combined_with_rod");
}

}  // namespace

void register_vine(Content& content) {
    add_with_sprite<room_3_0_raven>(content);
    add_with_sprite<room_3_0_grape>(content);
    add_with_sprite<room_3_0_seedling>(content);
    add_with_sprite<room_3_0_vine>(content);
    add_combination_script(content, "using_vine_on_sharp_branch", using_vine_on_sharp_branch);
    add_combination_script(content, "using_chisel_hook_on_rod_no_hook", using_chisel_hook_on_rod_no_hook);
}

}  // namespace vm
