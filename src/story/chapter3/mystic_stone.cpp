// The spiral stone. Four pushes work its chisel loose, and it crumbles into a stump full of ink.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

constexpr std::string_view pushes[] = {"move_1", "move_2", "move_3", "move_4"};
constexpr std::string_view crumbling = "spr_3_0_mystic_stone_with_ink";

bool has_crumbled() { return get_savefile_var("ink_stone_crubled") == 1; }

// A click plays one push with the controls held, and animation_end() readies the next. After the
// fourth the chisel and the flag are saved, and step() starts the crumbling.
struct room_3_0_mystic_stone : Kind<"3_0_mystic_stone", PlacedThing> {
    // Also the index of the next clip, so it runs from 0 to 3 while a push is awaited. At 4
    // await_push() is not called again.
    int pushes_done = 0;  // not saved

    void create() override {
        PlacedThing::create();
        set_scale(0.75);
        // A stone that has already crumbled starts on the last frame, so step() does not play it
        // over.
        if (has_crumbled()) {
            set_sprite(crumbling);
            hold_last_frame();
        } else {
            await_push();
        }
    }

    void step() override {
        // While the creature sits beside it, she cannot get at it.
        get_savefile_var("creature_hidden_in_tree") ? instance_enable_collision_mask()
                                                    : instance_disable_collision_mask();
        // Driven by the flag rather than by the last push, so the twin follows too. It waits for
        // any open conversation to close.
        if (has_crumbled() && !shows(crumbling) && !conversation_check()) crumble();
        // Inactive while a clip is running, so a push cannot be started in the middle of another.
        active = image_speed == 0;
        cursor_to_use = has_crumbled() ? CursorKind::look : CursorKind::use;
        PlacedThing::step();
    }

    void click() override {
        const Item item = selected_item();
        if (item == Item::feather && has_crumbled()) {
            drop_item(Item::feather);
            pickup_item(Item::feather_with_ink);
            save_flag("feather_used_on_ink");
        } else if (item != Item::none) {
            get_use_sth_on_item_random();
        } else if (has_crumbled()) {
            player_speak("click_on_stone_monument");
        } else {
            self().image_speed = 1;
            hold_player();
        }
    }

    void animation_end() override {
        if (shows(crumbling)) {
            hold_last_frame();
            enable_gui();
        } else if (++pushes_done < std::ssize(pushes)) {
            await_push();
            enable_gui();
        } else {
            // The controls are not given back here: they stay held through the crumbling, whose
            // own end enables the GUI.
            pickup_item(Item::chisel);
            save_flag("ink_stone_crubled");
        }
    }

    void await_push() {
        set_animation(pushes[pushes_done]);
        image_speed = 0;
    }

    void crumble() {
        sound_play_once("snd_3_stone");  // its twin crumbles in the same step
        set_sprite(crumbling);
        image_index = 0;
        image_speed = 1;
        hold_player();
        set_screen_shake_effect(1, 15);
    }
};

}  // namespace

void register_mystic_stone(Content& content) { add_with_sprite<room_3_0_mystic_stone>(content); }

}  // namespace vm
