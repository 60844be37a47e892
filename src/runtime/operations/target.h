#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/world/entity.h"

namespace vm {

// Whom an operation acts on: the caller, every entity of a kind, or one entity. Reads take the first entity, and
// writes reach them all. A null pointer, an unset handle and an entity that is gone are nobody.
class Target {
public:
    // The caller.
    Target() = default;
    Target(const char* kind) : who_(std::string(kind)) {}
    Target(std::string_view kind) : who_(std::string(kind)) {}
    Target(const Entity& entity) : who_(Handle<>(entity)) {}
    Target(const Entity* entity) : who_(Handle<>(entity)) {}
    template <class T>
    Target(const Handle<T>& handle) : Target(handle.get()) {}

    static Target none() { return Handle<>(); }

    // Null for nobody.
    Entity* first() const;
    // Fatal for nobody.
    Entity& require() const;
    // Runs `action` on each, with that entity as the caller.
    void each(const std::function<void(Entity&)>& action) const;

    // Whether it was given as just that kind.
    bool is_kind(std::string_view kind) const;
    bool operator==(const Target&) const = default;

private:
    std::variant<std::monostate, std::string, Handle<>> who_;
};

}  // namespace vm
