#pragma once

// Finding, making and running entities. A kind is given as a class or by its name, and includes the kinds derived
// from it. Only entities that exist are found. An unknown kind or layer is fatal.

#include <functional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/fatal.h"
#include "platform/world/entity.h"

namespace vm {

bool kind_exists(std::string_view kind);

// The entity whose event is running: "the caller". Fatal when there is none.
Entity& self();
Entity* self_or_null();
// Runs `action` with that entity as the caller.
void run_as(Entity& entity, const std::function<void()>& action);
// Runs an event now: perform(door, &Entity::left_pressed), perform(camera, &Entity::alarm, 1).
template <class... Parameters, class... Arguments>
void perform(Entity& entity, void (Entity::*event)(Parameters...), Arguments&&... arguments) {
    run_as(entity, [&] { (entity.*event)(arguments...); });
}

// A named layer, or a depth outside all layers.
struct LayerOrDepth {
    LayerOrDepth(const char* layer) : value(std::string_view(layer)) {}
    LayerOrDepth(std::string_view layer) : value(layer) {}
    LayerOrDepth(int depth) : value(depth * 1.0) {}
    LayerOrDepth(double depth) : value(depth) {}

    std::variant<std::string_view, double> value;
};

// Runs its create event at once. The reference is good until the running event ends, even if it destroyed itself.
Entity& instance_create(double x, double y, LayerOrDepth where, std::string_view kind);
template <class T>
T& instance_create(double x, double y, LayerOrDepth where) {
    return static_cast<T&>(instance_create(x, y, where, T::kind_name));
}

// The oldest, or null.
Entity* instance_first(std::string_view kind);
template <class T>
T* instance_first() {
    return static_cast<T*>(instance_first(T::kind_name));
}

// The oldest; fatal when there is none.
Entity& the(std::string_view kind);
template <class T>
T& the() {
    return static_cast<T&>(the(T::kind_name));
}

inline bool instance_exists(std::string_view kind) { return instance_first(kind) != nullptr; }
template <class T>
bool instance_exists() {
    return instance_exists(T::kind_name);
}

// Oldest first, as they are now.
std::vector<Entity*> instances_of(std::string_view kind);
inline int instance_number(std::string_view kind) { return static_cast<int>(instances_of(kind).size()); }
template <class T>
int instance_number() {
    return instance_number(T::kind_name);
}

// Runs `action` on each entity of the kind, with that entity as the caller.
void with(std::string_view kind, const std::function<void(Entity&)>& action);
template <class T, class Action>
void with(Action action) {
    with(T::kind_name, [&](Entity& entity) { action(static_cast<T&>(entity)); });
}

// The oldest whose mask holds the point, or null.
Entity* instance_at(Point p, std::string_view kind);
// The one whose position is closest, or null.
Entity* instance_nearest(Point p, std::string_view kind);

// A deactivated entity runs no event, is not drawn and is not found.
void instance_deactivate_all_but(const Entity& kept);
void instance_activate(std::string_view kind);
void instance_activate_all();
// Whether the kind has a deactivated entity.
bool instance_deactivated(std::string_view kind);
// The oldest of the kind, active or not: a deactivated entity keeps its place, for whoever must keep out of its way.
const Entity* instance_first_even_if_deactivated(std::string_view kind);

}  // namespace vm
