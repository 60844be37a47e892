#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/room_map.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/skeleton.h"
#include "platform/machine/input.h"
#include "platform/machine/services.h"
#include "platform/slots.h"

namespace vm {

struct KindInfo;
struct Layer;

// One live thing in a room. Derive through Kind<>, and keep others in a Handle, never in a pointer.
// Member initialisers run before the entity has a place or a sprite, so set-up belongs in create().
class Entity {
public:
    static constexpr std::string_view kind_name{};

    Entity() = default;
    Entity(const Entity&) = delete;
    virtual ~Entity() = default;

    // Events. An override replaces its parent's, and calls it where both are wanted.
    virtual void create() {}
    virtual void destroyed() {}  // not at the end of a room
    virtual void room_end() {}

    // The events of a frame, in their order.
    virtual void social(const SocialEvent& /*answer*/) {}
    virtual void begin_step() {}
    virtual void alarm(int /*number*/) {}
    virtual void key_pressed(Key /*key*/) {}
    virtual void left_pressed() {}  // on its mask, visible or not
    virtual void right_pressed() {}
    virtual void global_left_pressed() {}  // anywhere
    virtual void global_right_pressed() {}
    virtual void step() {}
    virtual void collision(Entity& /*other*/) {}  // each frame, with each overlapping entity of a watched kind
    virtual void outside_room() {}                // each frame in which its box lies wholly outside
    virtual void end_step() {}
    virtual void draw() { draw_self(); }  // the three draw events run only while it is visible
    virtual void draw_gui() {}
    virtual void draw_gui_end() {}
    virtual void animation_end() {}  // the frame has just wrapped round

    double x = 0;
    double y = 0;
    double depth = 0;  // smaller is in front
    bool visible = true;
    double image_index = 0;
    double image_speed = 1;
    double image_xscale = 1;
    double image_yscale = 1;
    double image_angle = 0;
    double image_alpha = 1;
    Color image_blend = c_white;
    int state = 0;  // for kinds that are state machines

    Point position() const { return {x, y}; }
    void move_to(Point p) { x = p.x, y = p.y; }
    void set_scale(double scale) { image_xscale = image_yscale = scale; }

    // Identity.
    std::int64_t id() const { return id_; }
    std::string_view kind() const;
    // Its own kind or an ancestor.
    bool is(std::string_view kind) const;
    // Neither destroyed nor deactivated.
    bool exists() const { return !destroyed_ && !deactivated_; }
    // Stops existing at once, and runs destroyed(). The running event goes on, so return after it.
    void destroy();
    // What the room's map says about it; nothing for an entity made by code.
    const Properties& properties() const;
    template <class T>
    T& attached() {
        return slots_.get<T>();
    }

    // Alarms 0 to 11 count frames: 1, or less, is the next frame. A deactivated entity's stand still.
    void set_alarm(int number, double frames);
    void cancel_alarm(int number) { alarms_.at(number) = no_alarm; }
    bool alarm_is_set(int number) const { return alarms_.at(number) > 0; }

    // Speed and direction are the same motion as hspeed and vspeed. It is applied after the steps.
    double hspeed() const { return velocity_.x; }
    double vspeed() const { return velocity_.y; }
    double speed() const { return speed_; }
    double direction() const { return direction_; }
    void set_hspeed(double value) { set_velocity({value, velocity_.y}); }
    void set_vspeed(double value) { set_velocity({velocity_.x, value}); }
    void set_speed(double value) { set_motion(direction_, value); }
    void set_direction(double value) { set_motion(value, speed_); }
    void set_motion(double heading, double pace);
    void move_towards_point(Point target, double pace) { set_motion(point_direction(position(), target), pace); }

    // Jumps to the start of one of the room's paths and follows it, facing along it, as far as either end.
    void path_start(std::string_view path, double pace);
    double path_position = 0;  // 0 to 1
    double path_speed = 0;     // negative runs it backwards

    // The sprite. Changing it keeps the frame number.
    const Sprite* sprite() const { return sprite_; }
    void set_sprite(std::string_view name);
    bool shows(std::string_view name) const { return sprite_ && sprite_->name == name; }
    // Of the strip, or of the clip that plays.
    int image_number() const;
    bool on_last_frame() const { return at_least(image_index, image_number() - 1); }
    // Stops the animation there.
    void hold_frame(double frame) { image_index = frame, image_speed = 0; }
    void hold_last_frame() { hold_frame(image_number() - 1); }
    // The canvas times the scale, so negative when mirrored.
    double sprite_width() const { return sprite_ ? sprite_->width() * image_xscale : 0; }
    double sprite_height() const { return sprite_ ? sprite_->height() * image_yscale : 0; }
    Look look() const { return {image_xscale, image_yscale, image_angle, image_blend, image_alpha}; }
    void draw_self() const { draw_self(look()); }
    void draw_self(const Look& with) const;
    // The box around what draw_self() draws; empty when that is nothing, or while it is hidden.
    Rect drawn_box() const;

    // A rig's clips.
    Skeleton skeleton;
    std::string_view animation() const { return skeleton.animation(); }
    // From frame 0.
    void set_animation(std::string_view clip);

    // The mask is that of its sprite, unless another sprite's is set; an empty name goes back to its own.
    void set_mask(std::string_view sprite_name);
    // The box around the mask. Empty when the mask is, or at scale 0.
    Rect bbox() const { return bbox_at(position()); }
    Rect bbox_at(Point place) const;
    bool contains(Point p) const;
    bool overlaps(const Entity& other) const { return overlaps_at(position(), other); }
    bool overlaps_at(Point place, const Entity& other) const;
    // The first other entity of the kind that it would overlap at that place, or null.
    Entity* meeting_at(Point place, std::string_view other_kind) const;
    Entity* meeting(std::string_view other_kind) const { return meeting_at(position(), other_kind); }
    // The gap between the boxes; infinite when either is empty, or when the kind has no entity.
    double distance_to(const Entity& other) const;
    double distance_to(std::string_view nearest_of_kind) const;
    double distance_to(Point p) const;
    // Asks for collision() events with that kind.
    void watch_collisions_with(std::string_view other_kind) { watched_.emplace_back(other_kind); }

private:
    friend class World;
    static constexpr int no_alarm = -1;

    void set_velocity(Point velocity);
    void advance_motion();
    // True when the frame has wrapped round.
    bool advance_animation();
    const Mask* mask() const;
    Transform mask_transform(Point place) const;

    std::int64_t id_ = 0;
    const KindInfo* kind_ = nullptr;
    const Layer* layer_ = nullptr;
    const Placement* placement_ = nullptr;
    bool destroyed_ = false;
    bool deactivated_ = false;
    std::array<int, 12> alarms_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    Point velocity_;
    double speed_ = 0;
    double direction_ = 0;
    const Path* path_ = nullptr;
    const Sprite* sprite_ = nullptr;
    const Sprite* mask_sprite_ = nullptr;
    std::vector<std::string> watched_;
    Slots slots_;
};

template <std::size_t Size>
struct KindName {
    constexpr KindName(const char (&name)[Size]) { std::copy_n(name, Size, letters); }
    char letters[Size];
};

// Gives a class its kind's name and its parent kind:
//     struct room_1_0_kite : Kind<"1_0_kite", parent_item> { ... };
template <KindName Name, class Parent = Entity>
struct Kind : Parent {
    using Parent::Parent;
    static constexpr std::string_view kind_name{Name.letters};
    static constexpr std::string_view parent_kind_name = Parent::kind_name;
};

// Null unless that entity exists.
Entity* entity_with_id(std::int64_t id);

// Refers to an entity that may be gone, or deactivated, by the time it is needed.
template <class T = Entity>
class Handle {
public:
    Handle() = default;
    Handle(const T& entity) : id_(entity.id()) {}
    Handle(const T* entity) : id_(entity ? entity->id() : 0) {}

    T* get() const { return id_ == 0 ? nullptr : static_cast<T*>(entity_with_id(id_)); }
    explicit operator bool() const { return get() != nullptr; }
    // Whether it was ever given an entity.
    bool is_set() const { return id_ != 0; }
    bool operator==(const Handle&) const = default;

private:
    std::int64_t id_ = 0;
};

}  // namespace vm
