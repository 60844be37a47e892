#pragma once

// Creating and destroying entities, and running their events.

#include <string_view>

#include "platform/world/instances.h"
#include "runtime/operations/target.h"

namespace vm {

// The x and the y at which entities that have no place in the scene are made.
inline constexpr double off_stage = -50;

// These create only when no entity of the kind exists. Otherwise they give null, and not the existing one.
Entity* instance_create_layer_single(double x, double y, std::string_view layer, std::string_view kind);
Entity* instance_create_depth_single(double x, double y, double depth, std::string_view kind);
// Off stage, on the layer "Globals".
void instance_create_controller(std::string_view kind);

// These always create.
Entity& create_instance_on_layer(double x, double y, std::string_view layer, std::string_view kind);
Entity& create_instance_at_depth(double x, double y, double depth, std::string_view kind);

template <class T>
T* instance_create_layer_single(double x, double y, std::string_view layer) {
    return static_cast<T*>(instance_create_layer_single(x, y, layer, T::kind_name));
}
template <class T>
T* instance_create_depth_single(double x, double y, double depth) {
    return static_cast<T*>(instance_create_depth_single(x, y, depth, T::kind_name));
}
template <class T>
void instance_create_controller() {
    instance_create_controller(T::kind_name);
}
template <class T>
T& create_instance_on_layer(double x, double y, std::string_view layer) {
    return instance_create<T>(x, y, layer);
}
template <class T>
T& create_instance_at_depth(double x, double y, double depth) {
    return instance_create<T>(x, y, depth);
}

void destroy_instance(const Target& target = {});
template <class T>
void destroy_instance() {
    destroy_instance(T::kind_name);
}
void instance_destroy_on_zero_alpha();

// Only sets the caller's alarm: 1 is the next frame.
void event_run_alarm(int number, double frames);
// These run the event now.
void event_run_create();
void event_run_step();
void event_run_room_end();
void event_run_mouse_left_pressed(const Target& target = {});
// Runs the room-end event of each entity of the kind, which is where it frees its particle system.
void particles_destroy(std::string_view kind);

}  // namespace vm
