#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/graphics/particles.h"
#include "platform/world/content.h"
#include "platform/world/room.h"

namespace vm {

// The room and the one owner of its entities. Game code goes through instances.h and room.h instead.
class World {
public:
    // Fatal when a kind's parent is unknown.
    explicit World(const Content& content);

    void frame();
    // Makes the room change that has been asked for, and any that the new room's set-up asks for.
    void change_room();

    const KindInfo* find_kind(std::string_view name) const;
    const KindInfo& kind(std::string_view name) const;
    Layer* find_layer(std::string_view name);
    const Path& path(std::string_view name) const;
    const RoomMap& map() const { return map_; }

    // Does not run the create event.
    Entity& add(const KindInfo& kind, Point position, const Layer* layer, double depth);
    void remove(Entity& entity);
    Entity* find(std::int64_t id) const;
    // Destroyed ones included, oldest first.
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
    static void set_active(Entity& entity, bool active) { entity.deactivated_ = !active; }

    Entity* caller = nullptr;
    std::optional<std::string> next_room;
    Rect view;
    std::vector<std::shared_ptr<ParticleSystem>> particle_systems;

private:
    struct Scenery {
        const Placement* placement;
        const Sprite* sprite;
        Stance stance;
        double frame;
        double alpha;
    };

    void leave_room();
    void enter_room(const std::string& name);
    Entity& place(const Placement& placement);

    template <class Event>
    void each(Event event);
    void run_alarms();
    void run_input();
    void run_collisions(Entity& entity);
    void draw_room();
    void draw_scenery(const Layer& layer);
    void draw_gui(void (Entity::*event)());
    static bool is_seen(const Entity& entity);

    const Content& content_;
    ByName<KindInfo> kinds_;
    RoomMap map_;
    std::vector<Layer> layers_;
    std::vector<std::vector<Scenery>> scenery_;  // one list a layer
    std::vector<std::unique_ptr<Entity>> entities_;
    std::unordered_map<std::int64_t, Entity*> by_id_;
    std::int64_t last_id_ = 0;
    int frames_in_room_ = 0;
};

}  // namespace vm
