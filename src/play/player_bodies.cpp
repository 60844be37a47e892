// The state machines of Tavi's two bodies.

#include "play/player.h"
#include "play/taps.h"

namespace vm {
namespace {

// Runs what each of Tavi's two bodies does in a step, chosen by her state. A state picks the
// sprite and clip and sets the wished speeds, then most often hands them to the shared collision
// code, which corrects them before they become real motion. Some states move on by themselves:
// falling leads to landing once a floor is touched, landing to walking, and the end of the flight
// to falling. Taps reach this code as mark entities, whose presence means that she should be
// moving.
constexpr std::string_view walking_rig = "spr_tavi_dream_state";
constexpr double least_walk = 5;  // a mark closer than this does not move her
constexpr double fall_speed = 13;

}  // namespace

void player_wheelchair::create() {
    player_parent::create();
    skeleton.set_mix("idle_eyes_closed", "idle", 0.5);
    mix_both_ways("move", "idle", spine_transition_speed);
}

void player_wheelchair::step() {
    if (skeleton_state_get() == player_walking) drive();
    if (state == player_asleep) skeleton_play("idle_eyes_closed");
    // while_standing shows the shadow when hspd is 0. It is read after drive(), so it reflects
    // this step's movement.
    show_slots({"images/shadow"}, shadow_state_current == Shadow::shown ||
                                      (shadow_state_current == Shadow::while_standing && equal(hspd, 0)));
}

void player_wheelchair::drive() {
    sprite_play("spr_player_wheelchair");
    if (const Entity* mark = instance_first<mouse_click>()) {
        head_for(*mark);
        if (at_least(std::abs(mark->x - x), least_walk)) {
            skeleton_play("move");
            // Gains 1 per step up to player_speed: with a speed of 6 she moves at 1, 2, 3 and so
            // on, and reaches 6 on the sixth step.
            player_current_speed = less(player_current_speed, player_speed) ? player_current_speed + 1 : player_speed;
            *wheel_settings.angle -= player_current_speed / 2;
            // The four bones share one setting, whose angle carries over from step to step. This
            // keeps the wheels turning on instead of starting again.
            for (const char* wheel : {"wheelchair2", "wheelchair3", "wheelchair4", "wheelchair5"}) {
                skeleton.bone(wheel) = wheel_settings;
            }
            hspd = sign(mark->x - x) * player_current_speed;
        }
        sound_play_looped("snd_wheelchair");
    } else {
        skeleton_play("idle");
        player_current_speed = hspd = 0;
        sound_stop("snd_wheelchair");
    }
    // Runs with or without a mark, so gravity and floors also act while she stands.
    move_on_floor();
}

void player_normal::create() {
    // Both values are set before the parent's create(), which applies the scale to the image.
    scale = 0.75;
    spine_transition_speed = 0.13;
    player_parent::create();
    mix_both_ways("move", "idle", 0.05);
    for (const char* clip : {"idle", "move"}) {
        skeleton.set_mix(clip, "crouch", 0.05);
        mix_both_ways(clip, "umbrella_stance_reflected", 0.05);
    }
}

void player_normal::alarm(int number) {
    // The parent's part also rearms the log alarm, so these extra lines come at its pace.
    player_parent::alarm(number);
    if (number != log_alarm) return;
    debug_log("player_parent.image_xscale = {}", image_xscale);
    debug_log("player_parent.image_yscale = {}", image_yscale);
    debug_log("Player state = {}", state);
}

void player_normal::key_pressed(Key key) {
    if (!globals().g_development_mode) return;
    if (key == Key{'P'}) visible = !visible;
    if (key == Key{'V'}) player_crawling_start_state_set();
    if (key == Key{'B'}) player_normal_walk_state_set();
}

void player_normal::step() {
    switch (state) {
        case player_walking:
            sprite_play(walking_rig);
            walk();
            break;
        case player_walking_scaled:
            // Mixes are set up on the first step of this state. No sprite is chosen here, so she
            // keeps the rig that she had.
            if (trigger_once("scaled_walk")) mix_both_ways("move", "idle", 0.05);
            walk();
            break;
        case player_falling: fall(); break;
        case player_landing: land(); break;
        case player_on_planet: stand_on_planet(); break;
        // No collision code and no gravity here: whoever carries her sets the speeds.
        case player_carried:
            sound_stop("snd_wheelchair");
            skeleton_play("idle");
            break;
        case player_flight_ending: end_flight(); break;
        case player_static_run:
            sprite_play(walking_rig);
            hspd = 0;
            set_hspeed(0);
            run_on_the_spot(instance_first<mouse_click_static>());
            horizontal_collision_spine();
            vertical_collision_spine();
            break;
        case player_crouching: crouch(); break;
        case player_landing_plain:
            // Set anew each step because snap_to_floor() clears it on contact. She sinks at 15
            // until she meets a floor, and then at 0.
            vspd = 15;
            snap_to_floor();
            set_vspeed(vspd);
            break;
        case player_on_kite:
            sprite_play("spr_tavi_dream_kite");
            skeleton_play("flight");
            set_motion(0, 9);
            break;
        case player_running_free: sound_play_looped(player_get_current_move_sound()); break;
        default: break;
    }
    // Here while_standing counts as shown, unlike for the wheelchair. Standing in a
    // disable_player_shadow_mask hides the shadows in any state.
    show_slots({"images/blob_shadow", "images/tavi_feet_ao", "images/tavi_feet_ao2"},
               shadow_state_current != Shadow::hidden && !meeting(disable_player_shadow_mask::kind_name));
}

void player_normal::walk() {
    if (const Entity* mark = instance_first<mouse_click>()) {
        // Closer than 5 px, hspd and facing stay as they were, so she does not flip back and forth
        // over the mark. The mark's removal then brings the idle branch.
        if (at_least(std::abs(mark->x - x), least_walk)) {
            face(mark->x);
            skeleton_play("move");
            hspd = sign(mark->x - x) * player_speed;
        }
        image_yscale = scale;
        player_move_sound_play(player_get_current_move_sound());
    } else {
        skeleton_play("idle");
        hspd = 0;
        player_move_sound_stop(player_get_current_move_sound());
    }
    move_on_floor();
}

void player_normal::run_on_the_spot(const Entity* mark) {
    skeleton_play(mark ? "move" : "idle");
    if (!mark) return sound_stop(player_get_current_move_sound());
    head_for(*mark);
    sound_play_looped(player_get_current_move_sound());
}

void player_normal::stand_on_planet() {
    sprite_play(walking_rig);
    const Entity* mark = instance_first<mouse_click_globe>();
    // With a mark less than 45 px away nothing is called, and the clip and sound go on as they
    // were. A missing mark is passed on as null, which makes her idle and silent.
    if (!mark || at_least(std::abs(mark->x - x), 45)) run_on_the_spot(mark);
    horizontal_collision_spine();
    vertical_collision_spine();
}

void player_normal::fall() {
    set_hspeed(0);
    sprite_play("spr_tavi_dream_falling");
    skeleton_play("falling");
    player_move_sound_stop(player_get_current_move_sound());
    // A constant speed in place of built-up gravity. snap_to_floor() turns it to 0 on contact, so
    // set_vspeed() below gets 13 in the air and 0 on the floor.
    vspd = fall_speed;
    if (snap_to_floor()) {
        debug_log("floor touched - changing state to landing!");
        mix_both_ways("falling", "landing", spine_transition_speed);
        skeleton_state_set(player_landing);
    }
    set_vspeed(vspd);
}

void player_normal::land() {
    set_hspeed(0);
    // True on the first landing step alone, so the sound's alarm is set once and the clip is not
    // restarted.
    if (animation() != "landing") {
        set_alarm(landing_sound_alarm, 1);
        skeleton_play("landing");
    }
    skeleton_attachment_disable("images/Tavi_dream_shadow");
    vspd = fall_speed;
    snap_to_floor();
    set_vspeed(vspd);
    // Holds this state until two frames before the clip's end: with 30 frames, until index 28.
    // After that she gets the walking rig and state.
    if (less(image_index, image_number() - 2)) return;
    sprite_play(walking_rig);
    skeleton_state_set(player_walking);
    mix_both_ways("move", "idle", spine_transition_speed);
    skeleton_play("idle");
}

void player_normal::end_flight() {
    sprite_play("spr_tavi_dream_kite_end");
    if (animation() != "flight") skeleton_play("flight");
    debug_log("{}", image_index);
    // Leaving the state on the last frame also means that the kite is created once.
    if (on_last_frame()) {
        skeleton_state_set(player_falling);
        instance_create(x - 15, y + 15, "Player", "2_0_flying_kite");
    }
    // She flies at 7 through frame 100, then loses 0.1 a step until the speed set in the step
    // before is no longer above 0, which takes about 70 steps.
    if (at_most(image_index, 100)) {
        fly_hspd = 7;
    } else if (greater(hspeed(), 0)) {
        fly_hspd -= 0.1;
    }
    set_hspeed(fly_hspd);
    set_vspeed(0);
}

void player_normal::crouch() {
    sprite_play(walking_rig);
    skeleton_play("crouch");
    // Freezes the finished clip, so she stays down instead of crouching over and over.
    if (skeleton_end_event("crouch")) hold_last_frame();
    move_on_floor();
}

}  // namespace vm
