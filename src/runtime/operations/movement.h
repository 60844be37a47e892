#pragma once

// Position, speed and facing, of the caller unless a target is given. Those that change something by a step are meant
// to be called in every step.

#include <optional>

#include "runtime/operations/target.h"

namespace vm {

void instance_set_x(double x, const Target& target = {});
void instance_set_y(double y);
// Fatal for nobody.
double instance_get_x(const Target& target = {});
double instance_get_y(const Target& target = {});
void follow_object_location(const Target& leader);

void move_hspeed(double speed);
void move_vspeed(double speed);
void move_set_speed(double speed);
void instance_set_direction(double direction);
void instance_stop();

// One step toward the wanted speed, which it may overshoot.
void move_hspeed_acc(double wanted, double step);
void move_vspeed_acc(double wanted, double step);
void move_speed_acc(double wanted, double step);

// An entity's own pull, as entity.attached<Gravity>().
struct Gravity {
    std::optional<double> grav;
};
// Adds the caller's `grav` to its vertical speed. The argument only counts while it has none.
void move_set_gravity(double gravity);
void move_fall_down(double gravity, double max_speed);

// Head for the place at that speed. Within one step of it they stop exactly there, and give true.
bool move_go_to_x(double x, double speed, const Target& target = {});
bool move_go_to_y(double y, double speed);
bool move_go_to_cords(double x, double y, double speed, const Target& target = {});

// Bobs between its first y and `range` below that, turning up to `random_extra` px lower at either end.
void move_float_up_down_rand(double range, double max_speed, double step, double random_extra);
// Slides the caller past Tavi while she runs on the spot.
void move_with_player_static_run();

void move_rotate_counter_clockwise(double degrees);
// The first raises the image angle and the second lowers it, by 4 when the step is 0. True once it is there or past.
bool move_rotate_to_angle_clockwise(double angle, double step = 0);
bool move_rotate_to_angle_counter_clockwise(double angle, double step = 0);

// These keep the size,
void move_look_right();
void move_look_left();
// and these set the horizontal scale to -1 (when it is positive) and to 1.
void instance_orientation_flip(const Target& target = {});
void instance_orientation_default(const Target& target = {});

// Whether the caller is at that x or beyond.
bool move_right_at_x_event(double x);
bool move_moving_right_check();
bool move_moving_left_check();
// True when the caller has started, or stopped, moving that way since its last call of the same function.
bool move_moving_right_start_event();
bool move_moving_right_end_event();
bool move_moving_left_start_event();
bool move_moving_left_end_event();

}  // namespace vm
