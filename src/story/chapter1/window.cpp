// The window's close-up, where Tavi hangs the dream catcher and at last lets the kite out.

#include "story/chapter1/chapter1.h"

namespace vm {
namespace {

// Runs the window room from the locked frame to the kite's flight, with saved flags as the state
// that its kinds share. The key sets "window_unlocked", after which a dream catcher can be hung
// from the hanger or the open window, and that creates the rings. The controller compares the
// rings with the drawing in its step and, on a match, starts a chain of two alarms: explosion,
// then planets. With the riddle cracked the window takes the kite, and the controller leaves the
// room once no conversation is open.
bool is_dream_catcher(Item item) { return item == Item::dream_catcher_broken || item == Item::fixed_dream_catcher; }

void room_1_0_2_try_dream_catcher_install_action() {
    // The hanger can be pressed while the window is still locked, so the check stands here; the
    // window's own mask ignores presses until it is unlocked.
    if (!get_savefile_var("window_unlocked")) return player_speak("trying_install_dream_catcher_but_window_closed");
    set_savefile_var("dream_catcher_installed", 1);
    // Either dream catcher may be in hand, broken or fixed, so the selected item is dropped and
    // not a named one.
    drop_item(selected_item());
    savegame();
    create_rings();
}

// The chapter is saved as done before the kite as used: a cut between the two leaves her the kite to fly again,
// and never a flight into the next chapter that the slot does not know it has reached.
void let_kite_out() {
    save_chapter_1_done();
    drop_item(Item::kite);
    set_savefile_var("kite_used", 1);
    savegame();
    conversation({{"using_kite_on_the_window", Avatar::tavi_awake}});
    destroy_instance("1_0_2_window_mask");
}

// Seen here, and from the bedroom.
struct room_1_0_2_window_frame : Kind<"1_0_2_window_frame"> {
    void create() override { hold_frame(get_savefile_var("window_unlocked") ? 1 : 0); }
};

struct room_1_0_2_key_hole : Kind<"1_0_2_key_hole", Thing> {
    void create() override {
        Thing::create();
        remove_once("window_unlocked");
    }
    void click() override {
        const Item item = selected_item();
        if (item == Item::none) return player_speak("click_on_closed_window");
        if (item != Item::window_key) return player_speak("using_anything_on_closed_window");
        // The key goes and the flag comes under one save, so that no game is written here with the
        // key spent and the window still locked.
        drop_item(Item::window_key);
        set_savefile_var("window_unlocked", 1);
        savegame();
        sound_stop("snd_1_crickets_low");
        sounds().play("snd_1_window_open");
        sound_play_looped("snd_1_crickets");
        // Frame 1 is also what the frame's create() picks for an unlocked window, so the picture
        // is the same after a reload.
        image_index_set_still(1, "1_0_2_window_frame");
        destroy_instance("1_0_2_key_hole");
    }
};

struct room_1_0_2_sad_teddy_bear : Kind<"1_0_2_sad_teddy_bear", Thing> {
    enum Frame { sad, happy };

    void create() override {
        Thing::create();
        priority = Priority::high;
        highlight_enabled = false;
        hold_frame(riddle_is_cracked() ? happy : sad);
    }
    void click() override {
        if (selected_item() != Item::none) return player_speak("using_anything_on_sad_teddy_bear");
        player_speak(riddle_is_cracked() ? "click_on_happy_teddy_bear" : "click_on_sad_teddy_bear");
    }
};

constexpr Taken taken_things[] = {
    {.kind = "1_0_2_wooden_doll",
     .item = Item::wooden_doll,
     .flag = "wooden_doll_taken",
     .says = "pickup_wooden_doll",
     .with_item = "using_anything_on_wooden_doll"},
};

struct room_1_0_2_dream_catcher_hanger : Kind<"1_0_2_dream_catcher_hanger", Thing> {
    void create() override {
        Thing::create();
        if (!dream_catcher_hangs()) priority = Priority::high;
    }
    void step() override {
        active = highlight_enabled = !dream_catcher_hangs();
        Thing::step();
    }
    bool ignores_presses() const override { return dream_catcher_hangs(); }
    void click() override {
        const Item item = selected_item();
        if (is_dream_catcher(item)) return room_1_0_2_try_dream_catcher_install_action();
        player_speak(item == Item::none ? "click_on_dream_catcher_hanger" : "using_anything_on_dream_catcher_hanger");
    }
};

// The open window. It makes way for the rings while they hang in it.
struct room_1_0_2_window_mask : Kind<"1_0_2_window_mask", Thing> {
    static bool rings_hang() { return dream_catcher_hangs() && !riddle_is_cracked(); }

    void create() override {
        Thing::create();
        if (rings_hang()) return destroy();
        image_xscale = 4;
        image_yscale = 5;
    }
    void step() override {
        Thing::step();
        // One rule decides both: where presses are refused the mask also shrinks to nothing, and
        // it grows back to 7 by 11 when they are allowed again.
        active = !ignores_presses();
        image_xscale = active ? 7 : 0;
        image_yscale = active ? 11 : 0;
    }
    bool ignores_presses() const override {
        return !get_savefile_var("window_unlocked") || get_savefile_var("kite_used") || rings_hang();
    }
    void click() override {
        const Item item = selected_item();
        if (item == Item::none) return player_speak("click_on_open_window");
        if (is_dream_catcher(item)) return room_1_0_2_try_dream_catcher_install_action();
        if (item == Item::kite) {
            // With the riddle unsolved the kite falls through to the general refusal below. That
            // can only be before the dream catcher hangs, as afterwards rings_hang() holds presses
            // off.
            if (riddle_is_cracked()) return let_kite_out();
            debug_log("1_0_2_open_window: kite dream_catcher_riddle_cracked NOT");
        }
        player_speak("using_anything_on_open_window");
    }
};

struct room_1_0_2_dream_catcher_exploding : Kind<"1_0_2_dream_catcher_exploding"> {
    void create() override { image_speed = 0.6; }
    void step() override {
        // The order of the tests matters: trigger_once() would be spent on the first step if it
        // came first. At 0.6 frames a step from frame 0, the index is 12.0 after 20 steps and
        // passes 12 at the 21st.
        if (!greater(image_index, 12) || !trigger_once("flash")) return;
        white_boom();
        the<room_1_0_2_sad_teddy_bear>().hold_frame(room_1_0_2_sad_teddy_bear::happy);
    }
    void animation_end() override { destroy(); }
};

struct level_1_0_2_controller : Kind<"level_1_0_2_controller"> {
    static constexpr int planets_alarm = 0;
    static constexpr int explosion_alarm = 1;
    static constexpr int hush_frames = 30;
    static constexpr std::string_view hushed[] = {"snd_level_1_loop", "snd_1_crickets"};

    void create() override {
        if (riddle_is_cracked()) create_risen_planets();
        instance_create(off_stage, off_stage, "Globals", "how_to_play_controller");
        enable_gui();
        enable_cursor();
    }

    void step() override {
        if (!riddle_is_cracked() && rings_match_drawing()) crack_riddle();
        // A game loaded with "kite_used" set and no conversation open leaves the room straight
        // away.
        if (get_savefile_var("kite_used") && !conversation_check()) {
            go_to_room_with_slow_fade_in("level_1_0_2", "level_1_0");
        }
    }

    void crack_riddle() {
        // Set first, since step() asks riddle_is_cracked() and would otherwise start all this
        // again on the next frame.
        set_savefile_var("dream_catcher_riddle_cracked", 1);
        savegame();
        disable_gui();
        disable_cursor();
        for (const std::string_view sound : hushed) sounds().set_volume(sound, 0, hush_frames);
        sound_play_looped("snd_level_1_end_loop");
        set_alarm(explosion_alarm, hush_frames);
    }

    // The explosion comes 30 frames after the crack, when the fade is over, and the planets 15
    // later, at 45. Any number but explosion_alarm runs the last part, so a new alarm needs its
    // own branch.
    void alarm(int number) override {
        if (number == explosion_alarm) {
            instance_create<room_1_0_2_dream_catcher_exploding>(686, 228, "Dream_catcher_explode");
            return set_alarm(planets_alarm, 15);
        }
        // Left running, they would come back as soon as the volume is changed in the pause menu.
        for (const std::string_view sound : hushed) sound_stop(sound);
        destroy_rings();
        room_1_0_2_play_planets_animation();
    }
};

}  // namespace

// These are global values with a save call of their own, which is why let_kite_out() calls
// savegame() as well for the room's flags.
void save_chapter_1_done() {
    set_savefile_global("level_1_done", 1);
    set_savefile_global("level_2_unlocked", 1);
    set_savefile_global("level_reached", 2);
    savegame_global();
}

void register_window(Content& content) {
    content.add<level_1_0_2_controller>();
    content.add<room_1_0_2_window_frame>("spr_1_0_2_window_frame");
    content.add<room_1_0_2_key_hole>("spr_1_0_2_key_hole");
    content.add<room_1_0_2_sad_teddy_bear>("spr_1_0_2_sad_teddy_bear");
    add_taken_things(content, taken_things);
    content.add<room_1_0_2_dream_catcher_hanger>("spr_1_0_2_dream_catcher_hanger");
    content.add<room_1_0_2_window_mask>("spr_1_0_2_window_mask");
    content.add<room_1_0_2_dream_catcher_exploding>("spr_1_0_2_dream_catcher_exploding");
}

}  // namespace vm
