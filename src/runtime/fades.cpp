/*
 * Covers the camera's view with one stretched sprite and changes its alpha over time. Drawing
 * moves the alpha by fade_speed, while the step refits the cover and acts on the alpha that
 * drawing has left: a clearing cover destroys itself, a rising one sets a flag. Several starter
 * functions first look for a cover of the same kind, so that a repeated call leaves the running
 * one alone.
 */
#include "runtime/fades.h"

#include <utility>

#include "platform/engine.h"
#include "runtime/camera.h"
#include "runtime/hooks.h"
#include "runtime/operations/entities.h"

namespace vm {
namespace {

constexpr std::string_view white_tile = "spr_white_screen_tile";
// At the default speed of 0.01 a fade_in passes this after about 99 draws; at boom_rise_speed the
// fourth draw, which reaches 1, passes it.
constexpr double opaque_enough = 0.98;

constexpr int reveal_alarm = 0;
constexpr int slow_reveal_hold = 30;
constexpr double slow_reveal_speed = 0.005;

constexpr double boom_rise_speed = 0.25;
constexpr double boom_decay_speed = 0.02;

struct SlowRevealWatch {
    bool seen = false;
};

template <class Fade>
Fade& create_fade() {
    return instance_create<Fade>(off_stage, off_stage, "GUI_modal");
}

Rect camera_view() { return Rect::sized(get_camera_x(), get_camera_y(), get_camera_w(), get_camera_h()); }

void stretch_over(Entity& tile, const Rect& view) {
    tile.move_to({view.left, view.top});
    tile.image_xscale = view.width();
    tile.image_yscale = view.height();
}

}  // namespace

void ViewCover::fit_to_view() { stretch_over(*this, camera_view()); }

// The clamp is needed because fades run past both ends: a clearing cover dips below 0 before its
// step destroys it, and a fade_in keeps adding after 1.
void ViewCover::draw_over_view() const {
    const Rect view = camera_view();
    draw_sprite(*sprite(), 0, view.left, view.top,
                {view.width(), view.height(), image_angle, image_blend, std::clamp(image_alpha, 0.0, 1.0)});
}

// The test is strictly below 0, so the cover goes in the step after the draw that overshoots: from
// 1 at 0.05 a draw, that is about the 21st.
void ClearingCover::step() {
    fit_to_view();
    if (less(image_alpha, 0)) destroy();
}

void ClearingCover::draw() {
    image_alpha -= fade_speed;
    draw_over_view();
}

// With a speed of 0 the draws leave the alpha alone until the alarm sets the real speed; clearing
// from 1 then takes about 200 draws.
void fade_out_white_slow::create() {
    fit_to_view();
    fade_speed = 0;
    set_alarm(reveal_alarm, slow_reveal_hold);
}

void fade_out_white_slow::alarm(int number) {
    if (number == reveal_alarm) fade_speed = slow_reveal_speed;
}

void fade_in::create() {
    fit_to_view();
    image_alpha = 0;
}

void fade_in::step() {
    fit_to_view();
    if (greater(image_alpha, opaque_enough)) fade_in_done = true;
}

void fade_in::draw() {
    image_alpha += fade_speed;
    draw_over_view();
}

// The flag makes the swap happen once. Before it, a missing fade_in counts as not done and the
// controller waits; after it, the controller stays until no fade_out is left, whoever started it.
void white_boom_controller::step() {
    if (!fade_out_started && is_fade_in_done()) {
        destroy_instance<fade_in>();
        fade_out& decay = create_fade<fade_out>();
        decay.set_sprite(white_tile);
        decay.fade_speed = boom_decay_speed;
        fade_out_started = true;
    }
    if (fade_out_started && !instance_exists<fade_in>() && !instance_exists<fade_out>()) destroy();
}

void effect_white_flash::step() {
    fit_to_view();
    time_to_destroy -= 1;
    if (less(time_to_destroy, 0)) destroy();
}

void modal_bg_tile_dark::create() { stretch_over(*this, room_view()); }

void fast_fade_out() {
    debug_log("fast_fade_out exec");
    create_fade<fade_out>();
}

// A rising white_boom() is a fade_in too, so it also blocks this call, the cursor hook included.
void fade_in_start() {
    if (instance_exists<fade_in>()) return;
    debug_log("fade_in_start exec");
    create_fade<fade_in>();
    run_hook(&RuntimeHooks::disable_cursor);
}

bool is_fade_in_done() {
    const fade_in* fade = instance_first<fade_in>();
    return fade && fade->fade_in_done;
}

void white_boom() {
    if (instance_exists<fade_in>()) return;
    debug_log("white_boom exec");
    fade_in& rise = create_fade<fade_in>();
    rise.set_sprite(white_tile);
    rise.fade_speed = boom_rise_speed;
    instance_create<white_boom_controller>(off_stage, off_stage, "Globals");
}

// The camera is checked first because a cover measures the camera's view as it is created.
void fade_out_white_slow_start() {
    if (!camera_initialised()) return;
    destroy_instance<fade_out>();
    if (instance_exists<fade_out_white_slow>()) return;
    debug_log("fade_out_white_slow_start exec");
    create_fade<fade_out_white_slow>();
}

// The last answer is remembered per caller, so the caller has to poll while the fade shows:
// showing, showing, gone, gone gives false, false, true, false.
bool fade_out_white_done() {
    const bool showing = instance_exists<fade_out_white_slow>();
    const bool was_showing = std::exchange(self().attached<SlowRevealWatch>().seen, showing);
    if (showing || !was_showing) return false;
    debug_log("fade_out_white_done: the white fade is done");
    return true;
}

// On a null result the running flash keeps its own count.
void effect_flash_white(double frames, std::string_view layer) {
    if (auto* flash = instance_create_layer_single<effect_white_flash>(off_stage, off_stage, layer)) {
        flash->time_to_destroy = frames;
    }
}

}  // namespace vm
