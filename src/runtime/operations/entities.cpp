/*
 * Creates and destroys entities and runs their events directly on the caller or target. The
 * "single" functions look for the kind first and give null when it exists, so their result must be
 * tested before use.
 */
#include "runtime/operations/entities.h"

namespace vm {

Entity* instance_create_layer_single(double x, double y, std::string_view layer, std::string_view kind) {
    // The kind alone decides: an entity of it on another layer or at another place also prevents
    // creation.
    return instance_exists(kind) ? nullptr : &instance_create(x, y, layer, kind);
}

Entity* instance_create_depth_single(double x, double y, double depth, std::string_view kind) {
    return instance_exists(kind) ? nullptr : &instance_create(x, y, depth, kind);
}

void instance_create_controller(std::string_view kind) {
    instance_create_layer_single(off_stage, off_stage, "Globals", kind);
}

Entity& create_instance_on_layer(double x, double y, std::string_view layer, std::string_view kind) {
    return instance_create(x, y, layer, kind);
}

Entity& create_instance_at_depth(double x, double y, double depth, std::string_view kind) {
    return instance_create(x, y, depth, kind);
}

void destroy_instance(const Target& target) { target.each(&Entity::destroy); }

void instance_destroy_on_zero_alpha() {
    // Below 0 counts too, because image_alpha_out() can step past it.
    if (at_most(self().image_alpha, 0)) self().destroy();
}

void event_run_alarm(int number, double frames) { self().set_alarm(number, frames); }

void event_run_create() { self().create(); }

void event_run_step() { self().step(); }

void event_run_room_end() { self().room_end(); }

void event_run_mouse_left_pressed(const Target& target) { target.each(&Entity::left_pressed); }

// Only the event is run; no destroy() is called on the entities here.
void particles_destroy(std::string_view kind) { with(kind, &Entity::room_end); }

}  // namespace vm
