// The rooftops as a whole: the arrival, the camera, the music and the mist.

#include "story/chapter2/chapter2.h"

#include "story/story.h"

namespace vm {
namespace {

// Carries the street room from the arrival to free play, and keeps its camera, sound and mist
// going. On entry the controller picks one of three starts from the saved flags: upstairs, landed,
// or flying in. Alarms then set the flight going, and step() notes the landing, opens the first
// conversation and from then on may ask for a rating. While the Moon leads the scene, step()
// leaves the camera alone. The music and the mist run on alarms of their own, and the music reads
// the same landing flag.
enum RoomAlarm { fly_in_alarm, shadow_alarm, camera_alarm };

void room_2_0_tavi_arriving_conversation() {
    conversation({{"tavi_to_herself_after_landing_1", Avatar::tavi_dreaming}});
}

// The view widens as the town opens up: at the bridge, and again at the top of the stairs.
void room_2_0_camera_logic() {
    // The lift takes the follow target away while it rides and sets it back to her afterwards, so
    // this leaves the camera to it meanwhile.
    if (!the<camera>().follow.is_kind(player_parent::kind_name)) return;
    const Entity& tavi = the<player_parent>();
    set_camera_zoom_speed(0.01);

    if (!get_savefile_var("player_is_upstairs")) {
        const bool past_the_stars = tavi.x > on_roofs(2091);
        camera_zoom(past_the_stars ? 1600 : 1366);
        camera_go_to_y(past_the_stars ? 2600 : 2450);
        set_camera_y_speed(tavi.image_xscale < 0 ? CameraSpeed(0.03) : default_speed);
        return;
    }

    set_camera_y_speed(0.025);
    if (tavi.x > on_roofs(4650)) {
        camera_zoom(1920);
        camera_go_to_y(tavi.x > on_roofs(4839) ? 1150 : 1275);
    } else {
        // The lift's ride up aims at its y + 225 too, so the view keeps its height when it is
        // handed back: with the lift at 1331 both give 1556.
        camera_go_to_y(the("2_0_lift_back").y + 225);
    }
}

struct room_2_0_flying_kite : Kind<"2_0_flying_kite"> {
    void create() override { set_vspeed(-9); }
    void outside_room() override { destroy(); }
};

struct level_2_music_controller : Kind<"level_2_music_controller"> {
    void create() override {
        if (get_savefile_var("fly_in_cutscene_played")) return start_music();
        sounds().play("snd_2_fly_in_wind");
        set_alarm(0, 58);
    }
    void alarm(int) override { start_music(); }

    static void start_music() {
        sound_play_looped("snd_level_2_loop");
        sound_play_looped("snd_level_2_city");
    }
};

struct room_2_0_parent_mist : Kind<"2_0_parent_mist"> {
    void create() override {
        if (x < 4800) image_alpha = 0;
    }
    void step() override {
        x -= 0.5;
        image_alpha_in(0.05);
    }
};

struct room_2_0_mist_spawner : Kind<"2_0_mist_spawner"> {
    void create() override { set_alarm(0, 1); }
    void alarm(int) override {
        const char* kind = choose({"2_0_mist_1", "2_0_mist_2", "2_0_mist_3"});
        // A patch starts at a height from 1260 to 2240 and drifts 0.5 a step, so with 900 steps
        // between two of them they lie 450 apart.
        Entity& mist = instance_create(7500, 1260 + random_real(980), "Foreground", kind);
        mist.image_xscale = choose({1, -1});
        mist.image_yscale = choose({1, -1});
        set_alarm(0, 900);
    }
};

}  // namespace

void take_controls() {
    disable_gui();
    disable_cursor();
}

void give_controls_back() {
    if (!conversation_check()) enable_gui();
    enable_cursor();
}

void walk_unmarked(double x, double y) {
    // A walk of her own that is just ending would take this one with it.
    the<normal_movement_mouse_controller>().cancel_alarm(normal_movement_mouse_controller::walk_end_alarm);
    instance_create<mouse_click>(x, y, "GUI").visible = false;
}

void level_2_0_controller::create() {
    set_current_steps_sound(steps_hard);
    // Asked first, as a game saved upstairs may have the landing flag too and would otherwise put
    // her back on the street.
    if (get_savefile_var("player_is_upstairs")) {
        // As far as the town has slid once she has walked to the lift.
        parallaxa_init(-279, -837, -1674);
        the<player_parent>().move_to({3189, 1755});
    } else if (get_savefile_var("fly_in_cutscene_played")) {
        parallaxa_init(0, 0, 0);
        give_controls_back();
        the<player_parent>().move_to({570, 2543});
        set_alarm(camera_alarm, 1);
    } else {
        parallaxa_init(0, 0, 0);
        take_controls();
        set_alarm(fly_in_alarm, 2);
        set_alarm(camera_alarm, 2);
    }
    parallaxa_add_bg_layers({"Backgrounds"});
    parallaxa_add_mg_layers({"Background_buildings", "Building_masks", "Bridge_front", "Buildings_front"});
    parallaxa_add_fg_layers({"Building_foreground"});

    for (const char* kind : {"2_0_reels_controller", "2_0_mist_spawner", "2_0_star_riddle_controller"}) {
        instance_create(off_stage, off_stage, "Globals", kind);
    }
    set_alarm(shadow_alarm, 1);
}

void level_2_0_controller::alarm(int number) {
    switch (number) {
        case fly_in_alarm:
            the<player_parent>().state = player_flight_ending;
            // Saved before she lands, which is why step() needs more than this flag to know of the
            // landing.
            set_savefile_var("level_started", 1);
            savegame();
            break;
        case shadow_alarm: player_shadow_set_disabled(); break;
        case camera_alarm: the<camera>().y = 2300; break;
    }
}

void level_2_0_controller::step() {
    // Read before the flag can be set below, so in the step of the landing the rating request is
    // still held back, and the conversation opened there can then delay it further.
    const bool landed = get_savefile_var("fly_in_cutscene_played") == 1;
    if (landed && !conversation_check() && !get_savefile_settings("rating_given") && !rating_shown) {
        the("rating_request_controller").set_alarm(1, 5);
        rating_shown = true;
    }

    // A game that was left in mid-flight has "level_started" already, and flies in again.
    const bool flown_in = get_savefile_var("level_started") && !alarm_is_set(fly_in_alarm);
    // Without the alarm test, a resumed flight could count as landed in the steps before
    // fly_in_alarm sets player_flight_ending.
    if (!landed && flown_in && the<player_parent>().state == player_walking) {
        set_savefile_var("fly_in_cutscene_played", 1);
        savegame();
        room_2_0_tavi_arriving_conversation();
    }

    if (the<room_2_0_moon>().leads_the_scene()) return;
    player_shadow_set_disabled();
    room_2_0_camera_logic();
    room_2_0_first_conversation_with_moon_logic(*this);
}

void register_chapter2(Content& content) {
    content.add<level_2_0_controller>();
    content.add<level_2_music_controller>();
    content.add<room_2_0_flying_kite>("spr_2_0_flying_kite");
    content.add<room_2_0_mist_spawner>();
    content.add<room_2_0_parent_mist>();
    // Three names share one behaviour, and they must match those that the spawner chooses from.
    content.add_row<room_2_0_parent_mist>("2_0_mist_1", "spr_2_0_mist_1");
    content.add_row<room_2_0_parent_mist>("2_0_mist_2", "spr_2_0_mist_2");
    content.add_row<room_2_0_parent_mist>("2_0_mist_3", "spr_2_0_mist_3");

    register_street(content);
    register_stars(content);
    register_reels(content);
    register_lift(content);
    register_tears(content);
    register_haze(content);
    register_moon(content);
}

}  // namespace vm
