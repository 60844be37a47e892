/*
 * Moves layers and entities sideways by fixed amounts as the player walks, and adds the same
 * amounts to running offsets. parallaxa_init() makes the scroller and the setters fill it. An
 * alarm applies the start shifts a step later, while step() calls scroll() whenever she has moved
 * inside the scrolling part of the room.
 */
#include "runtime/parallax.h"

#include <utility>

#include "platform/engine.h"
#include "runtime/camera.h"
#include "runtime/hooks.h"
#include "runtime/operations/entities.h"

namespace vm {
namespace {

enum Alarm { report_alarm, start_shift_alarm };

constexpr int report_interval = 250;

constexpr std::string_view middleground_kinds[] = {wall_parent::kind_name, play_kind::walk_mark, play_kind::interactive,
                                                   play_kind::small_icon, middle_parent_parallaxa::kind_name};

void shift_kind(std::string_view kind, double by) {
    for (Entity* entity : instances_of(kind)) entity->x += by;
}

void shift_middleground_entities(double by) {
    for (const std::string_view kind : middleground_kinds) shift_kind(kind, by);
}

void shift_layers(const LayerNames& layers, double by) {
    for (const std::string& name : layers) layer_named(name).shift.x += by;
}

}  // namespace

void parallaxa::create() {
    // Both wait a step, as parallaxa_init() stores the start shifts only once instance_create()
    // has returned.
    set_alarm(report_alarm, 1);
    set_alarm(start_shift_alarm, 1);
}

void parallaxa::alarm(int number) {
    if (number == start_shift_alarm) apply_start_shift();
    if (number == report_alarm) {
        debug_log("background_far_offset = {:g}", background_far_offset);
        debug_log("background_offset = {:g}", background_offset);
        debug_log("middleground_offset = {:g}", middleground_offset);
        debug_log("foreground_offset = {:g}", foreground_offset);
        // Setting itself again makes the report repeat; the start shift does not, so it is applied
        // once.
        set_alarm(report_alarm, report_interval);
    }
}

void parallaxa::step() {
    const Entity* tavi = instance_first(play_kind::player);
    if (!tavi || equal(tavi->x, xview_snap)) return;

    const double margin = get_camera_w() / 2;
    // With a camera 1000 wide in a room of 3000 she must be strictly between 500 and 2500. A room
    // no wider than the camera has no such place and never scrolls.
    const bool view_scrolls = greater(tavi->x, margin) && less(tavi->x, room_width() - margin);
    if (!view_scrolls) return;

    scroll(tavi->x > xview_snap ? -1 : 1);
    // Left alone outside the scrolling band, so on her return the direction is judged from the x
    // at which the layers last moved.
    xview_snap = tavi->x;
}

void parallaxa::apply_start_shift() {
    // Counted into the offset, so that a map x plus middleground_offset still finds the entities
    // moved here.
    middleground_offset += startmdOffSet;
    shift_middleground_entities(startmdOffSet);

    shift_layers(layer_array_bg_far, startbgFarOffSet);
    shift_layers(layer_array_bg, startbgOffSet);
    shift_layers(layer_array_mg, startmdOffSet);
    shift_layers(layer_array_fg, startfgOffSet);
}

void parallaxa::scroll(double way) {
    background_far_offset += way * background_far_speed;
    background_offset += way * background_speed;
    middleground_offset += way * middleground_speed;
    foreground_offset += way * foreground_speed;

    // The same products as were added to the offsets, so the two stay in step. Walking right at
    // the default speeds moves the mid-ground by -3 and the foreground by -6.
    shift_middleground_entities(way * middleground_speed);
    shift_kind(play_kind::pop_up_icon, way * middleground_speed);
    shift_kind(background_parent_parallaxa::kind_name, way * background_speed);

    shift_layers(layer_array_bg_far, way * background_far_speed);
    shift_layers(layer_array_bg, way * background_speed);
    shift_layers(layer_array_mg, way * middleground_speed);
    shift_layers(layer_array_fg, way * foreground_speed);
}

void parallaxa_init(double background, double middleground, double foreground) {
    parallaxa& scroller = instance_create<parallaxa>(off_stage, off_stage, 0);
    scroller.startbgOffSet = background;
    scroller.startmdOffSet = middleground;
    scroller.startfgOffSet = foreground;
}

void parallaxa_far_bg_start(double shift) { the<parallaxa>().startbgFarOffSet = shift; }

// A layer list set after the start-shift alarm misses that shift and gets only later scrolling.
void parallaxa_add_bg_far_layers(LayerNames layers) { the<parallaxa>().layer_array_bg_far = std::move(layers); }
void parallaxa_add_bg_layers(LayerNames layers) { the<parallaxa>().layer_array_bg = std::move(layers); }
void parallaxa_add_mg_layers(LayerNames layers) { the<parallaxa>().layer_array_mg = std::move(layers); }
void parallaxa_add_fg_layers(LayerNames layers) { the<parallaxa>().layer_array_fg = std::move(layers); }

void set_parallaxa_speed(double far_background, double background, double middleground, double foreground) {
    parallaxa& scroller = the<parallaxa>();
    scroller.background_far_speed = far_background;
    scroller.background_speed = background;
    scroller.middleground_speed = middleground;
    scroller.foreground_speed = foreground;
}

}  // namespace vm
