// Dad's cat clock. It holds the dream catcher's missing ring, and his drawing of how the rings must stand.

#include "story/chapter1/chapter1.h"

namespace vm {
namespace {

// Used twice: when the clock is opened in front of the player, and when the room is entered with
// it open already.
constexpr std::string_view opened_glass = "spr_1_0_cat_glass_opened";

// Shows the drawing over the paused bedroom.
struct room_1_0_cat_clock_hint_controller : Kind<"1_0_cat_clock_hint_controller", pause_obj_parent> {
    static constexpr int resume_alarm = 0;
    static constexpr std::string_view picture = "1_0_cat_clock_hint";
    static constexpr std::string_view back_button = "1_0_exit_hint";

    // The switch for the whole close-up. The clock's click sets it, the exit button clears it, and
    // step() shows or removes the picture to match.
    bool show_cat_clock = false;

    void create() override {
        pause_init(close_up_look);
        dont_pause_on_fpw();
        pause_id = kind_name;
    }

    void step() override {
        // Nothing is shown or removed while a fade_out exists.
        if (instance_exists<fade_out>()) return;
        if (!show_cat_clock) {
            // The exit button does not destroy itself or the picture; both go here, in the first
            // step after the switch is cleared.
            destroy_instance(picture);
            destroy_instance(back_button);
            return;
        }
        // Not before the room is paused, or a tap would act on any of its things from afar.
        globals().g_first_person_view = true;
        camera_stop();
        game_fix_resolution();
        game_pause();
        enable_gui();
        enable_cursor();
        // Repeated in each step while the close-up is open, so it relies on the call making a
        // single instance. Places count from the camera: with its x at 100, the picture goes to
        // 783 and the button to 180.
        instance_create_layer_single(get_camera_x() + 683, 430, "Catclock_hint", picture);
        instance_create_layer_single(get_camera_x() + 80, 688, "GUI_buttons_bottom", back_button);
    }

    void global_left_pressed() override {
        fpp_exit_init();
        fpp_exit_collision_check(picture);
        fpp_exit_try(back_button);
    }

    void draw() override { pause_draw_background(get_camera_x(), get_camera_y()); }
    void alarm(int) override { game_resume(); }
};

struct room_1_0_cat_clock_hint : Kind<"1_0_cat_clock_hint", Thing> {
    void click() override {
        selected_item() == Item::none ? player_speak("click_on_cat_clock_after_cleaning")
                                      : get_use_sth_on_item_random();
    }
};

struct room_1_0_exit_hint : Kind<"1_0_exit_hint"> {
    void left_pressed() override {
        globals().g_first_person_view = false;
        // With the GUI off the close-up stays open, and the controller's next step sets the view
        // flag again.
        if (!globals().g_gui_enabled) return;
        auto& close_up = the<room_1_0_cat_clock_hint_controller>();
        // Runs the controller's alarm at once instead of setting a timer, which resumes the game
        // before the switch is cleared.
        perform(close_up, &Entity::alarm, close_up.resume_alarm);
        close_up.show_cat_clock = false;
        camera_start();
        savegame();
    }
};

// Shared by a press on the clock and a press on the ring itself, so both leave the same flag, item
// and save behind.
void take_missing_piece() {
    pickup_item(Item::missin_dream_catcher_piece);
    set_savefile_var("missing_dream_catcher_piece_found", 1);
    savegame();
    player_speak("pickup_missing_element_for_dream_catcher");
    destroy_instance("1_0_dream_catcher_element");
}

struct room_1_0_cat_clock : Kind<"1_0_cat_clock", FirstRoomThing> {
    void create() override {
        FirstRoomThing::create();
        mobile_icon_depth = depth - 400;
        show_state();
    }

    // The cursor follows the same flags as click(), so it announces what a press with empty hands
    // will do: look, use, take, then zoom.
    void step() override {
        FirstRoomThing::step();
        if (get_savefile_var("cat_clock_opened")) {
            cursor_to_use = get_savefile_var("missing_dream_catcher_piece_found") ? CursorKind::zoom : CursorKind::take;
        } else {
            cursor_to_use = get_savefile_var("cat_clock_cleaned") ? CursorKind::use : CursorKind::look;
        }
    }

    // With empty hands the clock goes through stages: a remark while dirty, opening once cleaned,
    // then taking the ring, then the drawing. The flags stay set as it advances, so the latest
    // stage is tested first; with the cleaned test on top, the clock would be opened again and
    // again.
    void click() override {
        const Item item = selected_item();
        // The cloth is tested before other items, which just get a random reply.
        if (item == Item::kitchen_cloth) {
            set_savefile_var("cat_clock_cleaned", 1);
            drop_item(Item::kitchen_cloth);
            savegame();
            sounds().play("snd_1_clockcleaning");
            destroy_instance("1_0_cat_glass_dirt");
        } else if (item != Item::none) {
            get_use_sth_on_item_random();
        } else if (get_savefile_var("missing_dream_catcher_piece_found")) {
            the<room_1_0_cat_clock_hint_controller>().show_cat_clock = true;
        } else if (get_savefile_var("cat_clock_opened")) {
            take_missing_piece();
        } else if (get_savefile_var("cat_clock_cleaned")) {
            sounds().play("snd_1_opening_clock");
            set_savefile_var("cat_clock_opened", 1);
            savegame();
            // The glass is a separate instance, so its sprite is changed from here.
            with("1_0_cat_glass_closed", [](Entity& glass) { glass.set_sprite(opened_glass); });
        } else {
            player_speak("click_on_cat_clock_before_cleaning");
        }
        show_state();
    }

    // The cat sleeps under its dust, and wakes when it is wiped.
    void show_state() {
        // Opened is tested first because an opened clock is also a cleaned one: both flags give
        // frame 2, cleaned alone 1, neither 0.
        hold_frame(get_savefile_var("cat_clock_opened") ? 2 : get_savefile_var("cat_clock_cleaned") ? 1 : 0);
    }
};

struct room_1_0_cat_glass_dirt : Kind<"1_0_cat_glass_dirt"> {
    // The cloth destroys the dirt during a visit; this keeps it away on later ones.
    void create() override { remove_once("cat_clock_cleaned"); }
};

struct room_1_0_cat_glass_closed : Kind<"1_0_cat_glass_closed"> {
    void create() override {
        // Restores the open glass on a later visit, as the sprite set by the click is not saved.
        if (get_savefile_var("cat_clock_opened")) set_sprite(opened_glass);
    }
};

struct room_1_0_dream_catcher_element : Kind<"1_0_dream_catcher_element"> {
    void create() override { remove_once("missing_dream_catcher_piece_found"); }
};

}  // namespace

void room_1_0_dream_catcher_element_click() {
    // An item in hand gets a remark, and the ring stays in the clock.
    selected_item() == Item::none ? take_missing_piece()
                                  : player_speak("anything_on_missing_element_for_dream_catcher");
}

void register_cat_clock(Content& content) {
    content.add<room_1_0_cat_clock>("spr_1_0_cat_clock");
    content.add<room_1_0_cat_glass_dirt>("spr_1_0_cat_glass_dirt");
    content.add<room_1_0_cat_glass_closed>("spr_1_0_cat_glass_closed");
    content.add<room_1_0_dream_catcher_element>("spr_1_0_dream_catcher_element");
    content.add<room_1_0_cat_clock_hint_controller>();
    content.add<room_1_0_cat_clock_hint>("spr_1_0_cat_clock_hint");
    content.add<room_1_0_exit_hint>("spr_1_0_exit_hint");
}

}  // namespace vm
