/*
 * Runs the current room: it loads the map, makes the entities, sends them their events in a fixed
 * order, draws them and moves on to the next room. frame() is one turn of this; its event phases
 * before and after drawing go through each(), which names the caller and stops once next_room is
 * set. entities_ holds the objects, while by_id_ and the kinds' member lists only point at them. A
 * destroyed entity leaves those lists at once, but its object stays until the end of the frame, so
 * a running event can still use it.
 */
#include "platform/world/world.h"

#include <utility>

#include "platform/engine.h"
#include "platform/graphics/graphics.h"

namespace vm {

World::World(const Content& content) : content_(content), kinds_(content.kinds) {
    for (auto& [name, info] : kinds_) {
        if (!info.parent_name.empty()) info.parent = &kind(info.parent_name);
    }
    // A second pass, since the climb needs all parents linked. It stops at the nearest ancestor
    // with a sprite; a kind with none in its whole line stays without.
    for (auto& [name, info] : kinds_) {
        for (const KindInfo* up = info.parent; up && info.sprite.empty(); up = up->parent) info.sprite = up->sprite;
    }
}

const KindInfo* World::find_kind(std::string_view name) const {
    const auto found = kinds_.find(name);
    return found == kinds_.end() ? nullptr : &found->second;
}

const KindInfo& World::kind(std::string_view name) const {
    const KindInfo* found = find_kind(name);
    if (!found) fatal("There is no kind \"{}\".", name);
    return *found;
}

Layer* World::find_layer(std::string_view name) {
    const auto found = std::ranges::find(layers_, name, &Layer::name);
    return found == layers_.end() ? nullptr : &*found;
}

const Path& World::path(std::string_view name) const {
    const auto found = map_.paths.find(name);
    if (found == map_.paths.end()) fatal("The room {} has no path \"{}\".", map_.name, name);
    return found->second;
}

// Only lists and places the entity. Whoever calls add() must see to create(), either at once or
// after the rest of the room is placed.
Entity& World::add(const KindInfo& kind, Point position, const Layer* layer, double depth) {
    if (!kind.make) fatal("The kind \"{}\" is only a parent.", kind.name);
    Entity& entity = *entities_.emplace_back(kind.make());
    // leave_room() does not reset the counter, so a handle kept from an earlier room does not find
    // a newcomer under the same number.
    entity.id_ = ++last_id_;
    entity.kind_ = &kind;
    entity.layer_ = layer;
    entity.depth = depth;
    entity.move_to(position);
    if (!kind.sprite.empty()) entity.set_sprite(kind.sprite);
    by_id_[entity.id_] = &entity;
    for (const KindInfo* up = &kind; up; up = up->parent) up->members.push_back(&entity);
    return entity;
}

void World::remove(Entity& entity) {
    entity.destroyed_ = true;
    by_id_.erase(entity.id_);
    for (const KindInfo* up = entity.kind_; up; up = up->parent) std::erase(up->members, &entity);
}

Entity* World::find(std::int64_t id) const {
    const auto found = by_id_.find(id);
    return found != by_id_.end() && found->second->exists() ? found->second : nullptr;
}

void World::change_room() {
    // Loops because a create event or creation code in the new room may ask for another room.
    while (next_room) {
        // A copy, because next_room is cleared before the name is used. The reset follows
        // leave_room(), so a request made during room_end() is dropped.
        const std::string name = *next_room;
        leave_room();
        next_room.reset();
        enter_room(name);
    }
}

void World::leave_room() {
    for (std::size_t i = 0, count = entities_.size(); i < count; ++i) {
        // Deactivated entities get room_end() too, unlike the events sent through each().
        if (!entities_[i]->destroyed_) perform(*entities_[i], &Entity::room_end);
    }
    for (auto& [name, info] : kinds_) info.members.clear();
    by_id_.clear();
    entities_.clear();
    particle_systems.clear();
    scenery_.clear();
    layers_.clear();
}

// The layers must be complete first: each entity keeps a pointer into layers_, which would dangle
// if the vector grew.
Entity& World::place(const Placement& placement) {
    const Layer& layer = layers_[placement.layer];
    Entity& entity = add(kind(placement.kind), {}, &layer, layer.depth);
    entity.placement_ = &placement;
    // The stance is worked out from the sprite, so the sprite must be settled first: the
    // placement's own, else the kind's, else spr_area for an area.
    if (!placement.sprite.empty()) entity.set_sprite(placement.sprite);
    if (!placement.area.empty() && !entity.sprite()) entity.set_sprite("spr_area");
    const Stance stance = placement.stance(entity.sprite());
    entity.move_to(stance.position);
    entity.image_xscale = stance.xscale;
    entity.image_yscale = stance.yscale;
    entity.image_angle = stance.angle;
    entity.image_alpha = placement.properties.number("alpha", 1);
    entity.image_index = placement.properties.number("frame");
    if (entity.sprite()) game().graphics().upload(entity.sprite()->group);
    return entity;
}

void World::enter_room(const std::string& name) {
    map_ = read_room_map(game().files.require(fmt::format("rooms/{}.tmx", name), data_bytes::room), name);
    view = map_.view;
    frames_in_room_ = 0;
    for (const RoomMap::Layer& layer : map_.layers) layers_.push_back({layer.name, layer.depth, layer.visible});
    scenery_.resize(layers_.size());
    for (const Placement& piece : map_.scenery) {
        const Sprite& sprite = sprite_named(piece.sprite);
        game().graphics().upload(sprite.group);
        scenery_[piece.layer].push_back({&piece, &sprite, piece.stance(&sprite), piece.properties.number("frame"),
                                         piece.properties.number("alpha", 1)});
    }

    // All placed entities stand before the first of them runs, so each can look at the others.
    for (const Placement& placement : map_.entities) place(placement);
    // entities_ was empty before the placements went in, so its first entries match map_.entities
    // by index, whatever the create events append behind them. A request for another room does not
    // cut this short.
    for (std::size_t i = 0; i < map_.entities.size(); ++i) {
        if (!entities_[i]->destroyed_) perform(*entities_[i], &Entity::create);
    }
    if (!map_.creation_code.empty()) {
        const auto code = content_.creation_codes.find(map_.creation_code);
        if (code == content_.creation_codes.end()) fatal("There is no creation code \"{}\".", map_.creation_code);
        code->second();
    }
    for (const auto& start : content_.room_start) start();
}

// One phase: newcomers sit it out, and a room change ends it.
template <class Event>
void World::each(Event event) {
    // Goes by index because an event may append to entities_ and move its storage. With 5 entities
    // at the start, one created during the phase gets index 5 and waits for the next phase.
    for (std::size_t i = 0, count = entities_.size(); i < count && !next_room; ++i) {
        if (!entities_[i]->exists()) continue;
        caller = entities_[i].get();
        std::invoke(event, *caller);
    }
    caller = nullptr;
}

void World::run_alarms() {
    // All count down before any rings, so that an alarm set by another alarm waits its full time.
    each([](Entity& entity) {
        // Takes 1 off a running alarm and 0 off the others: 2 becomes 1, 1 becomes 0 and is due,
        // and -1 stays unset.
        for (int& frames : entity.alarms_) frames -= frames > 0;
    });
    each([this](Entity& entity) {
        for (int number = 0; number < std::ssize(entity.alarms_); ++number) {
            if (entity.alarms_[number] != 0 || !entity.exists() || next_room) continue;
            // Cancelled before it rings, so that the event can set the same alarm again.
            entity.cancel_alarm(number);
            entity.alarm(number);
        }
    });
}

void World::run_input() {
    const Input& input = game().input;
    for (const Key key : input.pressed_keys()) each([key](Entity& entity) { entity.key_pressed(key); });
    const bool left = input.pressed(Button::left);
    // Asked anew before each entity: once pressed() turns false during an event, the entities
    // after it get nothing.
    const auto unspent = [&] { return input.pressed(left ? Button::left : Button::right); };
    if (!unspent()) return;
    const Point pointer = pointer_in_room();
    each([&](Entity& entity) {
        if (unspent() && entity.contains(pointer)) left ? entity.left_pressed() : entity.right_pressed();
    });
    each([&](Entity& entity) {
        if (unspent()) left ? entity.global_left_pressed() : entity.global_right_pressed();
    });
}

void World::run_collisions(Entity& entity) {
    for (std::size_t i = 0; i < entity.watched_.size(); ++i) {
        for (Entity* other : instances_of(entity.watched_[i])) {
            if (!entity.exists() || next_room) return;
            if (other != &entity && other->exists() && entity.overlaps(*other)) entity.collision(*other);
        }
    }
    if (!entity.exists() || next_room) return;
    const Rect box = entity.bbox();
    // The comparisons are strict: in a room 640 wide, a box whose left edge is at 640 does not
    // count as outside, and one at 641 does.
    if (box.right < 0 || box.bottom < 0 || box.left > map_.width || box.top > map_.height) entity.outside_room();
}

bool World::is_seen(const Entity& entity) {
    return entity.exists() && entity.visible && (!entity.layer_ || entity.layer_->visible);
}

void World::draw_scenery(const Layer& layer) {
    // The layer's address gives its index, so the argument must be the element of layers_ itself,
    // not a copy.
    for (const Scenery& piece : scenery_[&layer - layers_.data()]) {
        // A strip with a chosen frame stays on it; for a clip that frame is where it starts.
        const bool still = !piece.sprite->rig && piece.placement->properties.has("frame");
        const Point at = piece.stance.position + layer.shift;
        // With frame 3 set, a strip draws 3 throughout, while a rig draws 12 once frames_in_room_
        // is 9.
        draw_sprite(*piece.sprite, piece.frame + (still ? 0 : frames_in_room_), at.x, at.y,
                    {piece.stance.xscale, piece.stance.yscale, piece.stance.angle, c_white, piece.alpha});
    }
}

void World::draw_room() {
    // The order of these values decides who goes first at equal depth, so a layer's scenery lies
    // behind its entities, and end_drawing runs after the particles.
    enum Turn { layer_begin, entity, particles, layer_end };
    struct Item {
        double depth;
        Turn turn;
        std::size_t index;
    };
    std::vector<Item> items;
    items.reserve(entities_.size() + 2 * layers_.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const Layer& layer = layers_[i];
        if (!layer.visible) continue;
        if (!scenery_[i].empty() || layer.begin_drawing) items.push_back({layer.depth, layer_begin, i});
        if (layer.end_drawing) items.push_back({layer.depth, layer_end, i});
    }
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        if (is_seen(*entities_[i])) items.push_back({entities_[i]->depth, entity, i});
    }
    // Copied, so that the indexes in items still fit if a draw event changes the list.
    const auto systems = particle_systems;
    for (std::size_t i = 0; i < systems.size(); ++i) items.push_back({systems[i]->depth, particles, i});
    // Depth is negated to put the farthest first: depths 100 and -5 sort as -100 and 5. At equal
    // depth the older entity is drawn first, and so lies behind.
    std::ranges::sort(items, {}, [](const Item& item) { return std::tuple(-item.depth, item.turn, item.index); });

    game().graphics().begin_room(view, map_.background);
    for (const Item& item : items) {
        if (next_room) break;
        switch (item.turn) {
            case layer_begin:
                if (layers_[item.index].begin_drawing) layers_[item.index].begin_drawing();
                draw_scenery(layers_[item.index]);
                break;
            case entity:
                caller = entities_[item.index].get();
                if (is_seen(*caller)) caller->draw();
                caller = nullptr;
                break;
            case particles: systems[item.index]->draw(); break;
            case layer_end: layers_[item.index].end_drawing(); break;
        }
    }
}

void World::draw_gui(void (Entity::*event)()) {
    std::vector<Entity*> seen;
    seen.reserve(entities_.size());
    for (const auto& entity : entities_) {
        if (is_seen(*entity)) seen.push_back(entity.get());
    }
    std::ranges::sort(seen, {}, [](const Entity* entity) { return std::pair(-entity->depth, entity->id_); });
    for (Entity* entity : seen) {
        caller = entity;
        if (is_seen(*entity) && !next_room) (entity->*event)();
    }
    caller = nullptr;
}

void World::frame() {
    Game& played = game();
    for (SocialService* service :
         std::initializer_list<SocialService*>{played.services.phone.get(), played.services.ads.get()}) {
        for (const SocialEvent& answer : service->take_answers()) each([&](Entity& entity) { entity.social(answer); });
    }
    each(&Entity::begin_step);
    run_alarms();
    run_input();
    each(&Entity::step);
    // Comes after step and before collisions, so that a speed set in step() counts this frame and
    // overlaps are tested at the new position.
    each(&Entity::advance_motion);
    each([this](Entity& entity) { run_collisions(entity); });
    each(&Entity::end_step);
    for (const auto& system : particle_systems) system->update();

    if (!next_room) {
        draw_room();
        played.graphics().begin_gui(played.gui_size);
        draw_gui(&Entity::draw_gui);
        draw_gui(&Entity::draw_gui_end);
        const Point pointer = pointer_in_gui();
        if (!played.pointer_sprite.empty()) draw_sprite(played.pointer_sprite, 0, pointer.x, pointer.y);
    }
    each([](Entity& entity) {
        if (entity.advance_animation()) entity.animation_end();
    });
    ++frames_in_room_;

    // Objects are freed only here and in leave_room(), after the loops over entities_ have ended,
    // since those loops rely on steady indexes.
    std::erase_if(entities_, [](const auto& entity) { return entity->destroyed_; });
    change_room();
}

}  // namespace vm
