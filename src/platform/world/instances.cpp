/*
 * Answers queries about a room's entities by kind and runs events on them, all on the game's one
 * World. Queries read the member lists that World::add() fills oldest first, and pass over members
 * for which exists() is false. Events run through run_as(), which records the entity as the
 * world's caller, where self() finds it.
 */
#include "platform/world/instances.h"

#include <utility>

#include "platform/engine.h"
#include "platform/world/world.h"

namespace vm {
namespace {

World& world() { return game().world(); }

}  // namespace

bool kind_exists(std::string_view kind) { return world().find_kind(kind) != nullptr; }

Entity* self_or_null() { return world().caller; }

Entity& self() {
    if (!world().caller) fatal("An operation on the calling entity ran outside any event.");
    return *world().caller;
}

// Calls nest: when one entity's step creates another, the new one is the caller during its
// create(), and the first is the caller again afterwards.
void run_as(Entity& entity, const std::function<void()>& action) {
    Entity* const outer = std::exchange(world().caller, &entity);
    action();
    world().caller = outer;
}

Entity* entity_with_id(std::int64_t id) { return world().find(id); }

Entity& instance_create(double x, double y, LayerOrDepth where, std::string_view kind) {
    const auto* layer_name = std::get_if<std::string_view>(&where.value);
    const Layer* layer = layer_name ? &layer_named(*layer_name) : nullptr;
    Entity& entity =
        world().add(world().kind(kind), {x, y}, layer, layer ? layer->depth : std::get<double>(where.value));
    perform(entity, &Entity::create);
    return entity;
}

Entity* instance_first(std::string_view kind) {
    const auto& members = world().kind(kind).members;
    const auto found = std::ranges::find_if(members, &Entity::exists);
    return found == members.end() ? nullptr : *found;
}

Entity& the(std::string_view kind) {
    Entity* first = instance_first(kind);
    if (!first) fatal("The room {} holds no \"{}\".", room_name(), kind);
    return *first;
}

// Returns a copy, because the kind's own list changes as soon as an action creates or destroys a
// member.
std::vector<Entity*> instances_of(std::string_view kind) {
    std::vector<Entity*> found = world().kind(kind).members;
    std::erase_if(found, std::not_fn(&Entity::exists));
    return found;
}

void with(std::string_view kind, const std::function<void(Entity&)>& action) {
    for (Entity* entity : instances_of(kind)) {
        if (entity->exists()) run_as(*entity, [&] { action(*entity); });
    }
}

Entity* instance_at(Point p, std::string_view kind) {
    for (Entity* entity : instances_of(kind)) {
        if (entity->contains(p)) return entity;
    }
    return nullptr;
}

Entity* instance_nearest(Point p, std::string_view kind) {
    const std::vector<Entity*> all = instances_of(kind);
    // std::ranges::min needs at least one element. Among equal distances it gives the first, hence
    // the oldest.
    if (all.empty()) return nullptr;
    return std::ranges::min(all, {}, [&](const Entity* entity) { return point_distance(p, entity->position()); });
}

void instance_deactivate_all_but(const Entity& kept) {
    for (const auto& entity : world().entities()) {
        if (entity.get() != &kept) World::set_active(*entity, false);
    }
}

void instance_activate(std::string_view kind) {
    // Walks the raw list, since instances_of() would leave out the very entities to wake.
    for (Entity* entity : world().kind(kind).members) World::set_active(*entity, true);
}

// Destroyed entities have left the list, so a member that does not exist can only be deactivated.
// A kind with no members gives false.
bool instance_deactivated(std::string_view kind) {
    return !std::ranges::all_of(world().kind(kind).members, &Entity::exists);
}

// If the oldest is deactivated and a younger one is active, the younger is returned.
const Entity* instance_first_even_if_deactivated(std::string_view kind) {
    if (const Entity* found = instance_first(kind)) return found;
    const std::vector<Entity*>& members = world().kind(kind).members;
    return members.empty() ? nullptr : members.front();
}

void instance_activate_all() {
    for (const auto& entity : world().entities()) World::set_active(*entity, true);
}

}  // namespace vm
