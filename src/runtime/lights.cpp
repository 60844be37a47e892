/*
 * Builds a light map and lays it over the room. The controller hooks light_begin() and light_end()
 * onto the lights layer, so whatever that layer draws between them lands on the map instead of the
 * screen. The map starts dark, lights add to it, and the result is multiplied onto what was drawn
 * before.
 */
#include "runtime/lights.h"

#include "platform/engine.h"

namespace vm {
namespace {

constexpr std::string_view lights_layer = "Lights";
constexpr Color darkness{12, 12, 12};
constexpr double darkness_alpha = 0.45;

struct LightMap {
    Surface surface;  // as large as the room, and in its coordinates
};

Surface& light_surface() { return game().state<LightMap>().surface; }

Surface room_sized_surface() { return surface_create(room_width(), room_height()); }

}  // namespace

void light_controller::create() {
    light_surface() = room_sized_surface();
    Layer& layer = layer_named(lights_layer);
    layer.begin_drawing = light_begin;
    layer.end_drawing = light_end;
}

// Assigning an empty surface drops the map, whose size belongs to this room; light_begin() makes a
// new one when it finds none.
void light_controller::room_end() { light_surface() = {}; }

void light_point::draw() {
    draw_self({.xscale = light_scale, .yscale = light_scale, .color = light_color, .alpha = light_alpha});
}

light_point& light_create(std::string_view sprite, Color color, double scale, double alpha) {
    light_point& light = instance_create<light_point>(self().x, self().y, lights_layer);
    light.set_sprite(sprite);
    light.light_color = color;
    light.light_scale = scale;
    light.light_alpha = alpha;
    return light;
}

void light_begin() {
    if (!light_surface()) light_surface() = room_sized_surface();
    surface_set_target(light_surface());
    draw_clear(darkness, darkness_alpha);
    set_blend(Blend::add);
}

// The target is reset first, so that the map is drawn to the screen and not into itself. Normal
// blending is restored last, for whatever is drawn next.
void light_end() {
    surface_reset_target();
    set_blend(Blend::multiply);
    draw_surface(light_surface(), 0, 0);
    set_blend(Blend::normal);
}

}  // namespace vm
