/*
 * Picks entities by what the Target's variant holds: a string goes to the lookups by kind, a
 * handle yields its one entity, and an empty variant means the caller.
 */
#include "runtime/operations/target.h"

#include "platform/world/instances.h"

namespace vm {

Entity* Target::first() const {
    if (const auto* kind = std::get_if<std::string>(&who_)) return instance_first(*kind);
    if (const auto* handle = std::get_if<Handle<>>(&who_)) return handle->get();
    return &self();
}

Entity& Target::require() const {
    if (const auto* kind = std::get_if<std::string>(&who_)) return the(*kind);
    Entity* entity = first();
    if (!entity) fatal("An operation was given an entity that does not exist");
    return *entity;
}

void Target::each(const std::function<void(Entity&)>& action) const {
    if (const auto* kind = std::get_if<std::string>(&who_)) return with(*kind, action);
    // run_as() makes the entity the caller, so self() inside `action` is that entity.
    if (Entity* entity = first()) run_as(*entity, [&] { action(*entity); });
}

bool Target::is_kind(std::string_view kind) const {
    const auto* given = std::get_if<std::string>(&who_);
    return given && *given == kind;
}

}  // namespace vm
