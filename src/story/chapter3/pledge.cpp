// The pledge, shown over the paused planet. There is no closing it: signing it ends the chapter. Each stage is saved,
// so a continued game comes back to it.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

// Opens nothing itself. It sets the flag that the controller's step tests, so the sheet comes up
// from there, and in the same way when a saved game is continued.
void using_feather_with_ink_on_pledge() {
    drop_item(Item::pledge);
    save_flag("show_cyrograph");
    clear_selected_item();
}

void using_feather_without_ink_on_pledge() { player_speak("using_feather_without_ink_on_pledge"); }

void room_3_0_click_on_signature_spot() {
    // With anything else selected, or nothing, the tap passes in silence and no flag changes.
    if (selected_item() != Item::feather_with_ink) return;
    drop_item(Item::feather_with_ink);
    save_flag("cyrograph_start_siging");
    hold_player();
}

struct room_3_0_2_sign_cyrograpth_mask : Kind<"3_0_2_sign_cyrograpth_mask", parent_item> {
    void create() override {
        parent_item::create();
        cursor_to_use = CursorKind::pointer;
        image_xscale = 4.3;
        image_yscale = 2;
        remove_until("show_cyrograph");
    }

    void step() override {
        parent_item::step();
        // Set after the parent's step, so that whatever it worked out about reach is overridden
        // while the sheet is up.
        player_can_reach = active = true;
    }

    void left_pressed() override { room_3_0_click_on_signature_spot(); }
};

struct room_3_0_2_cyrograph : Kind<"3_0_2_cyrograph"> {
    void create() override { image_alpha = 0; }
    void step() override { image_alpha_in(0.05); }
};

struct room_3_0_2_cyrograph_ribbon : Kind<"3_0_2_cyrograph_ribbon"> {};
struct room_3_0_2_cyrograph_signature : Kind<"3_0_2_cyrograph_signature"> {};

struct room_3_0_2_cyrograph_feather : Kind<"3_0_2_cyrograph_feather"> {
    void create() override { image_speed = 0.5; }
};

// Makes it when there is none, which is also the case once the pause has frozen an earlier one.
template <class T>
T& ensure(double x, double y, std::string_view layer) {
    // The coordinates count just when an instance is made, so callers can ask for it in each step
    // and use the reference to adjust the one that is there.
    instance_create_layer_single<T>(x, y, layer);
    return the<T>();
}

// Driven by three saved flags rather than by a state of its own. The stages add up: the sheet is
// still kept up while the name is signed, and both go on while the scene closes.
struct room_3_0_2_cyrograph_controller : Kind<"3_0_2_cyrograph_controller", pause_obj_parent> {
    // Counts down in close(), so it starts once signing is finished. The test comes before the
    // decrement, so from 30 the fade starts on the 32nd call, when the timer reads -1.
    int timer = 30;
    bool closing_started = false;

    void create() override {
        pause_init(close_up_look);
        dont_pause_on_fpw();
        pause_id = kind_name;
        if (get_savefile_var("show_cyrograph")) hold_player();
    }

    void key_pressed(Key key) override {
        if (globals().g_development_mode && key == Key{'S'}) save_set_true("show_cyrograph");
    }

    void step() override {
        // Holds back the stages, and with them the freeze in show_sheet, until the fade on
        // entering is over.
        if (instance_exists<fade_out>()) return;
        if (get_savefile_var("show_cyrograph")) show_sheet();
        if (get_savefile_var("cyrograph_start_siging")) sign_name();
        if (get_savefile_var("cyrograph_siging_finished")) close();
    }

    void draw() override { pause_draw_background(0, 0); }

    static void show_sheet() {
        // The player stands for "not paused yet". The pause freezes her along with the planet, so
        // this block is passed over in later steps.
        if (instance_exists<player_parent>()) {
            debug_log("show cyrograph pause game section!!!!");
            player_stop();  // or her footsteps would start again in the step before the freeze, and never stop
            game_fix_resolution();
            game_pause();
            enable_gui();
            globals().g_first_person_view = true;
        }
        // Made after the pause, since whatever exists before it is frozen with the planet.
        ensure<room_3_0_2_sign_cyrograpth_mask>(609.18, 536.76, "Signature");
        const Entity& sheet = ensure<room_3_0_2_cyrograph>(681.6, 387.66, "Cyrograph");
        // The ribbon has no fade of its own and copies the sheet's alpha, which keeps the two in
        // step.
        ensure<room_3_0_2_cyrograph_ribbon>(724.91, 522.56, "Ribbon").image_alpha = sheet.image_alpha;
    }

    static void sign_name() {
        // In every step, for a continued game: a diary opened now would freeze the closing fade for good.
        hold_player();
        Entity& signature = ensure<room_3_0_2_cyrograph_signature>(559.48, 550.25, "Signature");
        Entity& feather = ensure<room_3_0_2_cyrograph_feather>(524.69, 115.73, "Feather");
        savefile_set("cyrograph_siging_started", 1);
        // The signature just stops on its last frame. It is the feather's last frame that ends the
        // stage, however long the signature takes.
        if (signature.on_last_frame()) signature.image_speed = 0;
        if (feather.on_last_frame()) {
            savefile_set("cyrograph_siging_finished", 1);
            feather.image_speed = 0;
        }
    }

    void close() {
        // The flag keeps the fade from being started again in later steps, where the timer is
        // still below zero.
        if (timer < 0 && !closing_started) {
            fade_in_start();
            closing_started = true;
        }
        if (closing_started && is_fade_in_done()) end_chapter();
        --timer;
    }

    static void end_chapter() {
        // Progress goes into the global save, and is written there, before the chapter's own
        // savefile is cleared and made anew.
        set_savefile_global("level_3_done", 1);
        set_savefile_global("level_4_unlocked", 1);
        set_savefile_global("level_reached", 4);
        savegame_global();
        clear_savefile("cs2");
        create_and_load_savefile();
        go_to_room_with_loader("level_3_0", "cutscene_2_0");
    }
};

}  // namespace

void register_pledge(Content& content) {
    content.add<room_3_0_2_cyrograph_controller>();
    add_with_sprite<room_3_0_2_cyrograph>(content);
    add_with_sprite<room_3_0_2_cyrograph_ribbon>(content);
    add_with_sprite<room_3_0_2_sign_cyrograpth_mask>(content);
    add_with_sprite<room_3_0_2_cyrograph_signature>(content);
    add_with_sprite<room_3_0_2_cyrograph_feather>(content);
    add_combination_script(content, "using_feather_with_ink_on_pledge", using_feather_with_ink_on_pledge);
    add_combination_script(content, "using_feather_without_ink_on_pledge", using_feather_without_ink_on_pledge);
}

}  // namespace vm
