#pragma once

// Tavi: in her wheelchair while she is awake, and on her feet in dreams. Other code reaches her as player_parent.

#include "runtime/runtime.h"

namespace vm {

// The values of her `state`.
enum PlayerState {
    player_walking = 0,
    player_asleep = 1,  // the wheelchair's only other state
    player_falling = 3,
    player_landing_plain = 4,
    player_on_kite = 5,
    player_on_planet = 6,  // she walks on the spot while it turns
    player_carried = 7,    // moved only by the speeds that she is given
    player_running_free = 8,
    player_flight_ending = 9,
    player_landing = 10,
    player_static_run = 11,
    player_crouching = 12,
    player_crawling_start = 13,
    player_crawling = 14,
    player_crawling_still = 15,
    player_walking_scaled = 18,
    player_umbrella_attack = 19,
};

enum class Shadow { hidden, shown, while_standing };

// What she is heard moving on.
enum StepsSound { steps_wheelchair = 0, steps_hard = 1, steps_grass = 3 };

// Inherited, beside its Kind<>, by anything that falls onto floors and stops at walls.
struct Body {
    double hspd = 0;  // the speeds that it asks for
    double vspd = 0;
    double grav = 5;
};

// These act on the calling Body. It comes to rest one pixel inside the floor, and climbs steps of up to 45 px.
void vertical_collision_spine();
void horizontal_collision_spine();
// When a floor lies within `vspd`, sets the body down on it and gives true.
bool snap_to_floor();
double player_gravity(double gravity, double maximum);

class player_parent : public Kind<"player_parent">, public Body, public Walker {
public:
    static constexpr int log_alarm = 0;
    static constexpr int landing_sound_alarm = 4;

    double scale = 1;
    Shadow shadow_state_current = Shadow::shown;
    double spine_transition_speed = 0.3;

    void create() override;
    void alarm(int number) override;

    // Toward that x; not at all when it is her own.
    void face(double target_x);

protected:
    // Faces the mark, at her `scale` whoever has changed it.
    void head_for(const Entity& mark);
    // Walls, gravity, the speeds that follow, and the end of the walk.
    void move_on_floor();
    void show_slots(std::initializer_list<std::string_view> slots, bool shown);
    void mix_both_ways(std::string_view first, std::string_view second, double seconds);
};

class player_wheelchair : public Kind<"player_wheelchair", player_parent> {
public:
    double player_current_speed = 0;
    BoneState wheel_settings{.angle = 0};

    void create() override;
    void step() override;

private:
    void drive();
};

class player_normal : public Kind<"player_normal", player_parent> {
public:
    double fly_hspd = 0;

    void create() override;
    void alarm(int number) override;
    void key_pressed(Key key) override;
    void step() override;

private:
    void walk();
    void run_on_the_spot(const Entity* mark);
    void stand_on_planet();
    void fall();
    void land();
    void end_flight();
    void crouch();
};

// Her head, the top third of her drawn box, which no pop-up icon may cover; empty while she is hidden or away.
Rect tavi_head();

// An area in which the walking Tavi casts no shadow.
struct disable_player_shadow_mask : Kind<"disable_player_shadow_mask"> {};

// Her state. The first two also make the tap controller that it needs.
void player_normal_walk_state_set();
void player_static_run_state_set();
void player_falling_state_set();
void player_normal_scaled_up();
void player_crawling_start_state_set();
void player_crawling_state_set();
void player_crawling_static_state_set();
void player_attack_umbrella_state_set();

// These are fatal without her,
void player_look_left();
void player_look_right();
void player_set_x(double x);
void player_set_y(double y);
void player_set_gravity(double gravity);
void player_set_speed(double speed);
// and these do nothing, or give nothing.
void player_set_scale(double scale);
void player_set_image_xscale(double xscale);
void player_set_image_yscale(double yscale);
std::optional<double> player_get_x();
std::optional<double> player_get_y();
std::optional<double> player_get_default_speed();
bool player_is_moving_check();
void player_hide();
void player_show();
void player_stop();
// For a step: sends her there, and gives true once she has arrived.
bool player_go_to_x(double x);
void change_player_size(double size);
void player_shadow_set_default();
void player_shadow_set_disabled();

// These swap her body where she stands.
void player_force_awake_mode();
void player_force_dream_mode();

// Ignores any number that is no StepsSound.
void set_current_steps_sound(int kind);
std::string_view player_get_current_move_sound();
// For each step of the caller's walk: the sound starts on the sixteenth.
void player_move_sound_play(std::string_view sound);
void player_move_sound_stop(std::string_view sound);

// For her step: ends the walk near its mark, or when she stands still.
void player_stop_at_mouse_click();
void destroy_mouse_click();

}  // namespace vm
