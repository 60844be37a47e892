#pragma once

#include <optional>

#include "runtime/common_kinds.h"
#include "runtime/operations/target.h"

namespace vm {

// Drives the view of a gameplay room. Its position is the view's centre, which eases toward what it follows or toward
// fixed targets, and stays inside the room. The height follows the width at 16:9.
class camera : public Kind<"camera", parent_dont_pause> {
public:
    void create() override;
    void alarm(int number) override;
    void step() override;

    // Shows its present position and size now, without waiting for its step.
    void apply_view() const;

    Target follow = Target::none();
    double xToGo = 0;  // fixed targets, which win over `follow`; 0.5 or less for none
    double yToGo = 0;
    double xTo = 0;  // what the next step eases toward
    double yTo = 0;
    double wTo = 0;
    double camera_view_width = 0;
    double camera_view_height = 0;
    double original_camera_view_width = 0;
    double original_camera_view_height = 0;
    double camera_x_speed = 0.15;  // the share of the remaining way that a step covers
    double camera_y_speed = 0.05;
    double camera_zoom_speed = 0.005;
    double shake_effect = 0;  // px to either side
    bool stop = false;
    bool camera_initialised = false;  // it has run a step

private:
    void ease();
    void aim();
    Point kept_inside_room() const;
};

void camera_init();
// Whether the room has its camera yet. Unless it says otherwise, each operation below is fatal without one.
bool camera_initialised();

// Left and top edge of the view, and its size.
double get_camera_x();
double get_camera_y();
double get_camera_w();
double get_camera_h();
double get_camera_origin_x();
double get_camera_org_w();

void camera_zoom(double width);
// At once. Does nothing without a camera.
void camera_zoom_force(double width);

// A new target clears the fixed targets.
void camera_follow(const Target& target);
// 0 clears the fixed target.
void camera_go_to_x(double x);
void camera_go_to_y(double y);
// These jump.
void camera_go_to_x_force(double x);
void camera_go_to_y_force(double y);
void camera_set_start_y(double y);
// Jumps to the entity and holds there. Does nothing without a camera.
void camera_move_force(const Entity& entity);

// An easing factor, or `default_speed`. The default for y is five times slower than a new camera's.
using CameraSpeed = std::optional<double>;
inline constexpr CameraSpeed default_speed;
void set_camera_x_speed(CameraSpeed factor);
void set_camera_y_speed(CameraSpeed factor);
void set_camera_move_speed(CameraSpeed factor);
void set_camera_zoom_speed(CameraSpeed factor);
double get_camera_y_speed();

// Ignored while a shake runs.
void set_screen_shake_effect(double amplitude, double frames);

void camera_stop();
void camera_start();
bool is_camera_stopped();

// The size that the setting "current_resolution" stands for.
double get_resolution_config_width();
double get_resolution_config_height();
// Gives the GUI and the window that size.
void resolution();

}  // namespace vm
