#pragma once

// From a tap to a mark in the room: Tavi walks to it, or the planet turns it to her.

#include "runtime/runtime.h"

namespace vm {

// The input switch: whether taps may act.
struct mouse_controller_parent : Kind<"mouse_controller_parent"> {
    bool enabled = true;
};
void mouse_enable();
void mouse_disable();

// Taps make marks only in the states `walking` and `walking_too`.
enum CursorState { cursor_walking = 2, cursor_waiting = 5, cursor_up = 7, cursor_down = 8, cursor_walking_too = 9 };
void set_cursor_state(int state);
int get_cursor_state();

struct mouse_click_parent : Kind<"mouse_click_parent"> {
    void create() override { visible = true; }
};

// Where Tavi walks to. A scripted walk makes one itself, on the layer "GUI".
struct mouse_click : Kind<"mouse_click", mouse_click_parent> {
    static constexpr int expiry_alarm = 1;

    void create() override;
    void alarm(int) override { destroy(); }
};

// A tap in a close-up room. It decides whether the caption stays.
struct mouse_click_riddle : Kind<"mouse_click_riddle", mouse_click_parent> {
    void create() override;
};

// A point on the planet, which turns until that point is above Tavi.
struct mouse_click_globe : Kind<"mouse_click_globe", mouse_click_parent> {
    double distance = 0;
    double dir = 0;

    void create() override;
    void step() override;
};

// Slides to Tavi while she runs on the spot.
struct mouse_click_static : Kind<"mouse_click_static", mouse_click_parent> {
    void create() override;
    void step() override;
};

struct normal_movement_mouse_controller : Kind<"normal_movement_mouse_controller"> {
    static constexpr int walk_end_alarm = 0;

    void create() override;
    void begin_step() override;
    void alarm(int number) override;
};

struct riddle_mouse_controller : Kind<"riddle_mouse_controller"> {
    void create() override;
    void step() override;
    void alarm(int) override { destroy_instance<mouse_click_riddle>(); }
};

struct globe_movement_mouse_controller : Kind<"globe_movement_mouse_controller"> {
    double rotate_speed = 0;  // degrees a step

    void create() override;
    void begin_step() override;
};

struct static_run_mouse_controller : Kind<"static_run_mouse_controller"> {
    void create() override;
    void begin_step() override;
};

// Areas that a room may place. A close-up's tap on the first is no tap at all.
struct parent_stop_mouse : Kind<"parent_stop_mouse"> {};
struct stop_mouse_middlegrund : Kind<"stop_mouse_middlegrund"> {
    bool mouse_click_deactivated = true;
};

// Inherited, beside its Kind<>, by "mobile_achievement_controller": a tap on the shown badge makes no mark.
struct AchievementBadge {
    enum class State { sliding_out, sliding_in, shown, hidden };
    State current_state = State::hidden;
};

// For the global left press of a paused close-up, in this order: a press beside the picture closes it.
void fpp_exit_init();
void fpp_exit_collision_check(std::string_view picture_kind);
void fpp_exit_try(std::string_view back_button_kind);

// Of the first tap mark of any kind; 0 when there is none.
double mouse_get_x();
Entity* mouse_instance_meeting_get(std::string_view kind);
bool mouse_left_check();
bool mouse_click_check();

}  // namespace vm
