#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/names.h"
#include "platform/world/entity.h"

namespace vm {

struct KindInfo {
    std::string name;
    std::string parent_name;
    std::string sprite;  // empty: the parent's, or none
    std::function<std::unique_ptr<Entity>()> make;

    // Filled in by the world.
    const KindInfo* parent = nullptr;
    mutable std::vector<Entity*> members;  // its own entities and those of derived kinds, oldest first
};

struct FontInfo {
    std::string file;  // in the data folder's fonts/
    double size = 0;   // px
    double line_height = 0;
};

// All that the engine is told about a game. Each layer adds its share, in any order.
struct Content {
    ByName<KindInfo> kinds;
    ByName<std::function<void()>> creation_codes;  // by a map's "creation_code"
    ByName<FontInfo> fonts;
    // Run once in each new game, before its first room: where a layer fills the tables of the layers below.
    std::vector<std::function<void()>> start_up;
    // Run at the start of every room, after its creation code.
    std::vector<std::function<void()>> room_start;
    // Run once as a game ends, when it has asked to or its window was closed; never after a crash or a power cut.
    std::vector<std::function<void()>> before_end;

    // The kind that the class T names. Parent kinds are added too.
    template <class T>
    void add(std::string_view sprite = {}) {
        KindInfo& kind = add_kind(T::kind_name, T::parent_kind_name, sprite);
        if constexpr (std::is_default_constructible_v<T>) kind.make = [] { return std::make_unique<T>(); };
    }

    // A kind that is a row of a table: it derives from T's kind, and its entities are T(row...).
    template <class T = Entity, class... Row>
    void add_row(std::string_view name, std::string_view sprite = {}, Row... row) {
        add_kind(name, T::kind_name, sprite).make = [row...] { return std::make_unique<T>(row...); };
    }

private:
    KindInfo& add_kind(std::string_view name, std::string_view parent, std::string_view sprite);
};

}  // namespace vm
