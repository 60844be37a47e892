// The creature that eats the low branch. It flees into the tree when Tavi comes near, and from there it whittles the
// branch into the pole of her fishing rod.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

bool creature_has_hidden() { return get_savefile_var("creature_hidden_in_tree") == 1; }

struct room_3_0_branch : Kind<"3_0_branch", PlacedThing> {
    void create() override {
        PlacedThing::create();
        mobile_icon_depth = depth - 2101;
    }
    void click() override {
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        pickup_item(Item::planet_branch);
        // The item is already in hand here, so the save cannot hold the flag without the branch.
        save_flag("branch_taken");
        sounds().play("snd_3_woodbroken");
        // Both are named by kind rather than by `this`, so the pair on the far side goes as well.
        destroy_instance("3_0_branch_front");
        destroy_instance("3_0_branch");
    }
};

// The leaves in front of the creature, which go bite by bite.
struct room_3_0_branch_front : Kind<"3_0_branch_front", PlacedThing> {
    void create() override {
        PlacedThing::create();
        // Its frame is held because the creature's eat() moves it on, one frame a bite.
        hold_frame(0);
        active = false;
        instance_disable_collision_mask();
    }
};

struct room_3_0_tree_hole : Kind<"3_0_tree_hole", PlacedThing> {
    void step() override {
        if (get_savefile_var("branch_is_sharp")) instance_disable_collision_mask();
        PlacedThing::step();
    }
    // Empty-handed, the answer depends on whether the creature is inside yet. The plain branch is
    // traded for the sharp one before the save, and other items get the usual refusal.
    void click() override {
        const Item item = selected_item();
        if (item == Item::none) {
            return player_speak(creature_has_hidden() ? "click_on_tree_hole"
                                                      : "click_on_tree_hole_before_feeding_creature");
        }
        if (item != Item::planet_branch) return get_use_sth_on_item_random();
        drop_item(Item::planet_branch);
        pickup_item(Item::sharp_branch);
        save_flag("branch_is_sharp");
        sounds().play("snd_3_applebite");
        player_speak("using_apple_on_branch_on_tree_eyes");
    }
};

struct room_3_0_tree_eyes : Kind<"3_0_tree_eyes", PlacedThing> {
    bool peeping = false;

    void create() override {
        PlacedThing::create();
        active = false;
        image_alpha = 0;
        set_alarm(0, 120);
    }

    // Each ring flips the eyes and sets the next: shown for 30 to 110, hidden for 120 to 320.
    void alarm(int) override {
        peeping = !peeping;
        set_alarm(0, peeping ? 30 + random_real(80) : 120 + random_real(200));
    }

    void step() override {
        PlacedThing::step();
        // The alarm runs from the start, but the eyes stay invisible until the creature is inside.
        // A full fade takes ten steps of 0.1, and the clamp keeps alpha between 0 and 1.
        if (creature_has_hidden()) image_alpha = std::clamp(image_alpha + (peeping ? 0.1 : -0.1), 0.0, 1.0);
    }
};

// It eats until Tavi comes near, then start_escape() takes the controls and sets the jump alarm.
// The alarm sends it toward the tree hole, and step() ends the flight there by saving the flag and
// giving the controls back.
struct room_3_0_creature : Kind<"3_0_creature", PlacedThing>, Body {
    static constexpr int jump_alarm = 0;
    static constexpr double bite_frame = 40;
    static constexpr double flight_distance = 270;

    bool escape_started = false;
    bool has_bitten = false;  // in this pass of its animation

    void create() override {
        PlacedThing::create();
        constexpr std::string_view clips[] = {"jumping", "idle", "idle_eating"};
        for (const auto from : clips) {
            for (const auto to : clips) {
                // Blends are set for all six ordered pairs of different clips, so a change in
                // either direction is smoothed.
                if (from != to) skeleton.set_mix(from, to, 0.13);
            }
        }
        set_animation("idle_eating");
        active = false;
        instance_disable_collision_mask();
        remove_once("creature_hidden_in_tree");
    }

    void alarm(int) override {
        set_animation("jumping");
        sounds().play("snd_3_creature_sound");
        image_xscale = -1;
        // The nearest hole is chosen, so the creature and its twin can each make for the hole on
        // their own side.
        move_towards_point(instance_nearest(position(), room_3_0_tree_hole::kind_name)->position(), 12);
        set_mask("spr_circle_mask");
    }

    void step() override {
        // When one twin reaches its hole it sets the flag, and the other leaves here without
        // saving or enabling the GUI again.
        if (creature_has_hidden()) return destroy();
        if (instance_at(position(), room_3_0_tree_hole::kind_name)) {
            save_flag("creature_hidden_in_tree");
            enable_gui();
            return destroy();
        }
        eat();
        if (!escape_started && tavi_is_too_near()) return start_escape();
        // Once the escape has begun the inherited step no longer runs, so it has no say in where
        // the jump goes.
        if (!escape_started) PlacedThing::step();
        vertical_collision_spine();
    }

    void animation_end() override { has_bitten = false; }

    void eat() {
        // The frame stays past 40 for several steps, so has_bitten allows one bite a pass: nothing
        // at 39.8, a bite at 40.2, nothing more at 40.6 until animation_end() clears it.
        if (has_bitten || animation() != "idle_eating" || less(image_index, bite_frame)) return;
        has_bitten = true;
        // The leaves wrap round: with five frames, frame 4 goes to 5, which fmod turns back to 0.
        with<room_3_0_branch_front>(
            [](Entity& leaves) { leaves.image_index = std::fmod(leaves.image_index + 1, leaves.image_number()); });
    }

    // Measured from its position, since it has no mask until it jumps.
    bool tavi_is_too_near() const {
        // Until the opening scene is over she may stand close without starting the flight.
        return get_savefile_var("initial_cut_scene_done") &&
               less(the<player_parent>().distance_to(position()), flight_distance);
    }

    // Clears the pending click marker and stops the planet's turning, so she stays put while the
    // creature waits 100 and then jumps. escape_started keeps step() from setting the alarm again.
    void start_escape() {
        hold_player();
        destroy_instance<mouse_click_parent>();
        the<globe_movement_mouse_controller>().rotate_speed = 0;
        escape_started = true;
        set_alarm(jump_alarm, 100);
    }
};

}  // namespace

void register_creature(Content& content) {
    add_with_sprite<room_3_0_creature>(content);
    add_with_sprite<room_3_0_branch>(content);
    add_with_sprite<room_3_0_branch_front>(content);
    add_with_sprite<room_3_0_tree_hole>(content);
    add_with_sprite<room_3_0_tree_eyes>(content);
}

}  // namespace vm
