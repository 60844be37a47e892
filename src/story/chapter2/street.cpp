// The way over the bridge: the antenna frees a balloon, the balloon lifts a plank, and the plank mends the hole. The
// raven waits on the far side.

#include "story/chapter2/chapter2.h"

namespace vm {
namespace {

// Leads the player over the bridge by items that one object gives and the next one needs. A click
// on the antenna sends up a balloon, which can be caught and used on the hanging plank; the plank
// then rises and can be taken, and the balloons drift off without it. Used on the hole, it sets
// bridge_fixed, shows the repair and removes the wall that blocks the way. The flags are saved at
// each stage and read as objects are created, so a loaded game does not repeat what is done.
constexpr std::string_view desk_sagging = "spr_2_0_balloons_desk_idle";
constexpr std::string_view desk_rising = "spr_2_0_balloons_desk_lift";
constexpr std::string_view desk_up = "spr_2_0_balloons_desk_up";
constexpr std::string_view desk_let_go = "spr_2_0_balloons_desk_out";
constexpr std::string_view desk_drifting = "spr_2_0_balloons_desk_out_2";

enum DeskAlarm { drift_alarm, knock_alarm };

constexpr Taken flying_balloon{.item = Item::balloon, .flag = "flying_balloon_taken", .icon_offset = {-7, -35}};

// Each swing leaves it in its other pose.
struct room_2_0_antena : Kind<"2_0_antena", Thing> {
    void create() override {
        Thing::create();
        cursor_to_use = CursorKind::use;
        highlight_black_mode = true;
        image_speed = 0;
    }
    void animation_end() override {
        image_speed = 0;
        set_sprite(shows("spr_2_0_antena_1") ? "spr_2_0_antena_2" : "spr_2_0_antena_1");
    }
    void click() override {
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        Entity& antenna = the("2_0_antena");
        // A click during a swing does nothing, so the sound and the balloon come at most once for
        // each swing.
        if (antenna.image_speed != 0) return;
        antenna.image_speed = 1;
        sounds().play("snd_2_antenna_moving");
        if (!get_savefile_var(flying_balloon.flag)) {
            instance_create_layer_single(1050, 2850, "Foreground", "2_0_yellow_balloon");
        }
    }
};

// If it gets away, the antenna frees another.
struct room_2_0_yellow_balloon : Kind<"2_0_yellow_balloon", TakenThing<>> {
    room_2_0_yellow_balloon() : Kind(flying_balloon) {}
    void create() override {
        TakenThing::create();
        image_speed = 0.25;
        set_vspeed(-3);
    }
    void step() override {
        // Measured from the top of the view, so it goes only when it is 100 above what the player
        // sees. The return keeps a destroyed balloon from going on to Thing::step().
        if (y < get_camera_y() - 100) return destroy();
        Thing::step();
    }
};

// The plank that hangs from the balloons.
struct room_2_0_balloons_desk : Kind<"2_0_balloons_desk", Thing> {
    bool play_end_scene = false;

    void create() override {
        Thing::create();
        image_speed = 0.4;
        // The flag is saved before the plank has risen, so a game loaded in the middle of the rise
        // shows it already up.
        if (get_savefile_var("balloon_added_to_balloons")) set_sprite(desk_up);
        remove_once("piece_of_wood_taken");
    }
    void alarm(int number) override {
        if (number == knock_alarm) {
            sounds().play("snd_2_woodsound");
        } else {
            set_hspeed(-1);
            set_vspeed(-1);
        }
    }
    void step() override {
        // click() just sets the flag; the release starts here, once no conversation is open.
        // Without play_end_scene the sprite and the alarm would start anew in every step.
        if (get_savefile_var("piece_of_wood_taken") && !play_end_scene && !conversation_check()) {
            start_sprite(*this, desk_let_go);
            set_alarm(drift_alarm, 4);
            play_end_scene = true;
        }
        // Not active while it rises or drifts, so that it is not taken on the way up nor used
        // again once let go.
        active = shows(desk_sagging) || shows(desk_up);
        cursor_to_use = shows(desk_up) ? CursorKind::take : CursorKind::look;
        Thing::step();
    }
    void outside_room() override {
        if (play_end_scene) destroy();
    }
    void draw() override { get_savefile_var("piece_of_wood_taken") ? draw_self() : Thing::draw(); }
    void animation_end() override {
        if (shows(desk_rising)) set_sprite(desk_up);
        if (shows(desk_let_go)) set_sprite(desk_drifting);
    }
    void click() override {
        Entity& desk = the("2_0_balloons_desk");
        switch (selected_item()) {
            case Item::none:
                if (!desk.shows(desk_up)) return player_speak("click_on_balloons");
                pickup_item(Item::piece_of_wood);
                set_savefile_var("piece_of_wood_taken", 1);
                savegame();
                break;
            case Item::balloon:
                drop_item(Item::balloon);
                set_savefile_var("balloon_added_to_balloons", 1);
                savegame();
                player_speak("using_balloon_on_balloons");
                start_sprite(desk, desk_rising);
                desk.set_alarm(knock_alarm, 75);
                break;
            default: get_use_sth_on_item_random();
        }
    }
};

struct room_2_0_bridge_hole_mask : Kind<"2_0_bridge_hole_mask", Thing> {
    void create() override {
        Thing::create();
        interact_distance = 200;
        remove_once("bridge_fixed");
    }
    void step() override {
        // The click that mends the bridge leaves this mask in place, and it goes when its next
        // step finds the flag. Hence the check that it still exists before the rest of the step.
        remove_once("bridge_fixed");
        if (exists()) Thing::step();
    }
    void click() override {
        switch (selected_item()) {
            case Item::none: return player_speak("click_on_bridge_hole");
            case Item::piece_of_wood:
                drop_item(Item::piece_of_wood);
                set_savefile_var("bridge_fixed", 1);
                savegame();
                // Created after the flag is set, because the new plank looks for it in create()
                // and would not stay otherwise. The wall has to be destroyed here, since it looks
                // at the flag in create() alone.
                instance_create(on_roofs(2375), 2543, "Roof_objects", "2_0_bridge_fix_wood");
                destroy_instance("2_0_stop_bridge_access");
                break;
            default: get_use_sth_on_item_random();
        }
    }
};

struct room_2_0_stop_bridge_access : Kind<"2_0_stop_bridge_access", wall_parent> {
    void create() override { remove_once("bridge_fixed"); }
};

struct room_2_0_bridge_fix_wood : Kind<"2_0_bridge_fix_wood", middle_parent_parallaxa> {
    void create() override {
        image_speed = 0.6;
        set_alarm(0, 22);
        remove_until("bridge_fixed");
    }
    void alarm(int) override { sounds().play("snd_2_woodfalling"); }
    // Held so that the plank falls once and then lies still.
    void animation_end() override { hold_last_frame(); }
};

constexpr Taken small_raven{
    .item = Item::raven, .flag = "small_raven_taken", .says = "pickup_raven", .icon_offset = {30, 30}};

// Now and then it preens.
struct room_2_0_raven : Kind<"2_0_raven", TakenThing<>> {
    static constexpr std::string_view preening = "spr_2_0_raven_idle_2";

    room_2_0_raven() : Kind(small_raven) {}
    void create() override {
        TakenThing::create();
        image_speed = 0.8;
        set_alarm(0, 100);
    }
    void alarm(int) override { start_sprite(*this, preening); }
    void step() override {
        remove_once(taken.flag);
        if (exists()) Thing::step();
    }
    void animation_end() override {
        // The plain picture reaches its end too, and must not put the alarm back each time. After
        // preening, the next one comes in 60 to 120 steps.
        if (!shows(preening)) return;
        set_sprite("spr_2_0_raven");
        set_alarm(0, 60 + random_real(60));
    }
    void click() override {
        // The raven calls only if take_thing() reports that it was taken; step() then removes it
        // by its flag.
        if (take_thing(taken)) sounds().play("snd_2_raven");
    }
};

}  // namespace

void register_street(Content& content) {
    content.add<room_2_0_antena>("spr_2_0_antena_1");
    content.add<room_2_0_yellow_balloon>("spr_2_0_yellow_balloon");
    content.add<room_2_0_balloons_desk>(desk_sagging);
    content.add<room_2_0_bridge_hole_mask>("spr_area");
    content.add<room_2_0_stop_bridge_access>("spr_area");
    content.add<room_2_0_bridge_fix_wood>("spr_2_0_bridge_fix_wood");
    content.add<room_2_0_raven>("spr_2_0_raven");
}

}  // namespace vm
