/*
 * Moves and sizes the view of a room step by step, and gives other code the functions to steer it.
 * create takes over the view that the room has. A running step then eases toward the stored
 * targets, chooses the targets for the next step, keeps the centre inside the room, adds the shake
 * and shows the result. Most steering functions change just a target or a speed, so their effect
 * spreads over later steps, while the force variants also change the present value. The size of
 * the GUI is refreshed from the settings along the way.
 */
#include "runtime/camera.h"

#include "platform/engine.h"
#include "runtime/hooks.h"
#include "runtime/operations/entities.h"
#include "runtime/saves/store.h"

namespace vm {
namespace {

enum Alarm { report_alarm, shake_end_alarm };

constexpr int first_report_delay = 60;
constexpr int report_interval = 240;

constexpr double default_x_speed = 0.15;
constexpr double default_y_speed = 0.01;
constexpr double default_zoom_speed = 0.005;
constexpr double headroom = 150;  // Tavi stands this far below the centre

// By the setting "current_resolution", from 1.
constexpr Point resolutions[] = {{1920, 1080}, {1600, 900}, {1400, 1050}, {1366, 768}, {1280, 1024},
                                 {1280, 720},  {1280, 800}, {1024, 768},  {800, 480}};
// Counted from 1 like the setting, so it means 1366 by 768.
constexpr int default_resolution = 4;
constexpr Point base_size{1920, 1080};

Point configured_resolution() {
    const int setting = get_savefile_settings("current_resolution").integer();
    // A setting of 2 gives 1600 by 900; 0 or 10 is outside the table and gives the default.
    const bool known = setting >= 1 && setting <= std::ssize(resolutions);
    return resolutions[(known ? setting : default_resolution) - 1];
}

bool is_fixed_target(double coordinate) { return greater(coordinate, 0.5); }

// The result is rounded, so the value rests once a step would cover less than half a pixel: from
// 100 toward 103 at 0.15 gives 100.45, which stays 100. A slower speed comes to rest further from
// its target.
double eased(double from, double to, double speed) { return round_even(mix(from, to, speed)); }

// A view that is larger than the room is centred on it.
double clamped_centre(double centre, double view_size, double room_size) {
    // This must come before the clamp, whose lower limit would otherwise exceed its upper one,
    // which std::clamp does not allow. With a view of 1920 in a room of 3000, a centre of 200
    // becomes 960 and one of 2800 becomes 2040.
    if (view_size >= room_size) return room_size / 2;
    return std::clamp(centre, view_size / 2, room_size - view_size / 2);
}

}  // namespace

void camera::create() {
    debug_log("camera initialized");
    const Rect first_view = room_view();
    // The size has to be known before the position, since kept_inside_room() and the fallback
    // centre are worked out from it.
    camera_view_width = original_camera_view_width = wTo = first_view.width();
    camera_view_height = original_camera_view_height = first_view.height();
    if (!room_view_target().empty()) follow = std::string_view(room_view_target());

    const Entity* followed = follow.first();
    move_to(followed ? followed->position() : Point{camera_view_width / 2, camera_view_height / 2});
    xTo = x;
    yTo = y;
    move_to(kept_inside_room());
    // Shown at once, so that the view is in place before the first step.
    apply_view();

    set_alarm(report_alarm, first_report_delay);
    game().gui_size = configured_resolution();
}

void camera::alarm(int number) {
    if (number == shake_end_alarm) shake_effect = 0;
    if (number == report_alarm) {
        debug_log("camera x = {}", x);
        debug_log("camera y = {}", y);
        debug_log("camera width = {}", camera_view_width);
        debug_log("camera height = {}", camera_view_height);
        // Sets itself again, so the report comes after 60 steps and then every 240.
        set_alarm(report_alarm, report_interval);
    }
}

void camera::step() {
    // A stopped camera keeps its last view. Targets set meanwhile are stored and take effect after
    // camera_start().
    if (stop) return;

    // Eases toward the targets of the step before, as aim() comes after it. A followed entity is
    // therefore trailed by one step even at a speed of 1.
    ease();
    aim();
    const Point inside = kept_inside_room();
    move_to({round_even(inside.x), round_even(inside.y)});
    if (shake_effect != 0) {
        // Added after the clamp, so a shake may show a little beyond the edge of the room. The
        // offset stays in the position, and the next step eases on from there.
        x += random_range(-shake_effect, shake_effect);
        y += random_range(-shake_effect, shake_effect);
    }

    apply_view();
    game().gui_size = configured_resolution();
    camera_initialised = true;
}

void camera::apply_view() const { set_room_view(Rect::around(position(), camera_view_width, camera_view_height)); }

void camera::ease() {
    x = eased(x, xTo, camera_x_speed);
    y = eased(y, yTo, camera_y_speed);
    camera_view_width = eased(camera_view_width, wTo, camera_zoom_speed);
    // The height has no target of its own: a width of 1366 gives 768.375, rounded to 768. A height
    // taken over in create lasts until the first running step.
    camera_view_height = round_even(camera_view_width / 16 * 9);
}

void camera::aim() {
    // A pause has only frozen her. Aiming without her headroom would leave the view somewhere else at the resume.
    if (follow.is_kind(play_kind::player) && instance_deactivated(play_kind::player)) return;

    const Entity* followed = follow.first();
    // With nothing to follow, the last targets stay in force.
    if (followed) {
        xTo = followed->x;
        yTo = followed->y;
    }
    // The axes are independent: x can be fixed while y still follows.
    if (is_fixed_target(xToGo)) xTo = xToGo;
    if (is_fixed_target(yToGo)) yTo = yToGo;
    // Taken off after the fixed target is chosen, so it shifts that one too: while she is
    // followed, a yToGo of 500 aims at 350.
    if (followed && follow.is_kind(play_kind::player)) yTo -= headroom;
}

Point camera::kept_inside_room() const {
    return {clamped_centre(x, camera_view_width, room_width()), clamped_centre(y, camera_view_height, room_height())};
}

// The place given here does not matter, because create moves the camera to its real one.
void camera_init() { instance_create<camera>(off_stage, off_stage, "Globals"); }

bool camera_initialised() { return instance_exists<camera>(); }

// Worked out from the camera's own fields, so a forced jump counts here before the view shows it.
double get_camera_x() {
    const camera& view = the<camera>();
    return view.x - view.camera_view_width / 2;
}

double get_camera_y() {
    const camera& view = the<camera>();
    return view.y - view.camera_view_height / 2;
}

double get_camera_w() { return the<camera>().camera_view_width; }
double get_camera_h() { return the<camera>().camera_view_height; }
double get_camera_origin_x() { return the<camera>().x; }
double get_camera_org_w() { return the<camera>().original_camera_view_width; }

void camera_zoom(double width) { the<camera>().wTo = width; }

void camera_zoom_force(double width) {
    // Both are set, or the next step would ease back toward the old width. The height follows in
    // that step.
    if (camera* view = instance_first<camera>()) view->camera_view_width = view->wTo = width;
}

void camera_follow(const Target& target) {
    camera& view = the<camera>();
    // Asking for the present target again leaves the fixed targets in force.
    if (view.follow == target) return;
    view.xToGo = view.yToGo = 0;
    view.follow = target;
}

void camera_go_to_x(double x) { the<camera>().xToGo = x; }
void camera_go_to_y(double y) { the<camera>().yToGo = y; }

void camera_go_to_x_force(double x) {
    camera& view = the<camera>();
    // Setting xTo keeps the next step from easing away, and xToGo keeps aim() from returning to
    // the followed entity. The hold lasts until the fixed target is cleared; a jump to 0 sets
    // none.
    view.x = view.xTo = view.xToGo = x;
}

void camera_go_to_y_force(double y) {
    camera& view = the<camera>();
    view.y = view.yTo = view.yToGo = y;
}

void camera_set_start_y(double y) { camera_go_to_y_force(y); }

void camera_move_force(const Entity& entity) {
    if (!camera_initialised()) return;
    camera_go_to_x_force(entity.x);
    camera_go_to_y_force(entity.y);
    // Assigned directly, because camera_follow() would clear the fixed targets that the two calls
    // above have just set.
    the<camera>().follow = entity;
}

void set_camera_x_speed(CameraSpeed factor) { the<camera>().camera_x_speed = factor.value_or(default_x_speed); }
void set_camera_y_speed(CameraSpeed factor) { the<camera>().camera_y_speed = factor.value_or(default_y_speed); }

void set_camera_move_speed(CameraSpeed factor) {
    set_camera_x_speed(factor);
    set_camera_y_speed(factor);
}

void set_camera_zoom_speed(CameraSpeed factor) {
    the<camera>().camera_zoom_speed = factor.value_or(default_zoom_speed);
}

double get_camera_y_speed() { return the<camera>().camera_y_speed; }

void set_screen_shake_effect(double amplitude, double frames) {
    camera& view = the<camera>();
    // A second call neither strengthens the shake nor moves its end. An amplitude of 8 shifts each
    // axis by -8 to 8 until the alarm sets it back to 0.
    if (view.shake_effect != 0) return;
    view.shake_effect = amplitude;
    view.set_alarm(shake_end_alarm, frames);
}

void camera_stop() {
    if (is_camera_stopped()) return;
    debug_log("stopping camera!");
    the<camera>().stop = true;
}

void camera_start() {
    if (!is_camera_stopped()) return;
    debug_log("starting camera!");
    the<camera>().stop = false;
}

bool is_camera_stopped() { return the<camera>().stop; }

double get_resolution_config_width() { return configured_resolution().x; }
double get_resolution_config_height() { return configured_resolution().y; }

void resolution() {
    game().gui_size = configured_resolution();
    game().system.set_window_size(game().gui_size);
    debug_log("{:.2f}", base_size.x / base_size.y);
    // The surface gets the base size whichever resolution is set; the GUI and the window take the
    // configured one.
    screen_surface_resize(base_size.x, base_size.y);
}

}  // namespace vm
