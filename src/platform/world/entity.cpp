/*
 * Gives entities their motion, animation, drawing and collision tests. Motion is kept both as a
 * velocity and as a direction with a speed, and each setter updates both forms. While a path is
 * set, advance_motion follows it and leaves the velocity unused. The collision tests start from
 * mask(), and place it by the entity's position, scale and angle; an entity without a mask
 * contains no point and is infinitely far from everything.
 */
#include "platform/world/entity.h"

#include <limits>

#include "platform/engine.h"
#include "platform/world/world.h"

namespace vm {
namespace {

constexpr double infinitely_far = std::numeric_limits<double>::infinity();

}  // namespace

std::string_view Entity::kind() const { return kind_->name; }

bool Entity::is(std::string_view kind) const {
    const KindInfo* wanted = &game().world().kind(kind);
    // Walks from the entity's own kind up through its parents, so a derived kind also counts as
    // each of its ancestors.
    for (const KindInfo* own = kind_; own; own = own->parent) {
        if (own == wanted) return true;
    }
    return false;
}

void Entity::destroy() {
    if (destroyed_) return;
    game().world().remove(*this);
    perform(*this, &Entity::destroyed);
}

const Properties& Entity::properties() const {
    static const Properties none;
    return placement_ ? placement_->properties : none;
}

void Entity::set_alarm(int number, double frames) {
    // The fraction is dropped, but a count within epsilon below a whole number still reaches it.
    // Zero or less becomes 1.
    alarms_.at(number) = std::max(1, static_cast<int>(frames + epsilon));
}

void Entity::set_velocity(Point velocity) {
    velocity_ = velocity;
    speed_ = point_distance({}, velocity);
    // A zero velocity points nowhere, so the last direction is kept.
    if (speed_ > 0) direction_ = point_direction({}, velocity);
}

void Entity::set_motion(double heading, double pace) {
    // Wraps the heading into 0 up to 360: -90 becomes 270, and 450 becomes 90.
    direction_ = heading - 360 * std::floor(heading / 360);
    speed_ = pace;
    velocity_ = lengthdir(pace, direction_);
}

void Entity::path_start(std::string_view path, double pace) {
    path_ = &game().world().path(path);
    path_position = 0;
    path_speed = pace;
    move_to(path_->at(0));
}

void Entity::advance_motion() {
    if (!path_) return move_to(position() + velocity_);
    // The position is a fraction of the path, while the speed is a length: a speed of 5 on a path
    // 200 long adds 0.025. The clamp stops the entity at either end.
    path_position = std::clamp(path_position + path_speed / path_->length(), 0.0, 1.0);
    const Point next = path_->at(path_position);
    if (next != position()) direction_ = point_direction(position(), next);
    move_to(next);
}

void Entity::set_sprite(std::string_view name) {
    if (shows(name)) return;
    sprite_ = &sprite_named(name);
    skeleton.show(sprite_);
}

int Entity::image_number() const { return skeleton.frame_count(); }

void Entity::set_animation(std::string_view clip) {
    // The skeleton is given the old clip's frame, so this must come before the reset to 0.
    skeleton.switch_to(clip, image_index);
    image_index = 0;
}

// True only when the animation has run past an end and wrapped around.
bool Entity::advance_animation() {
    if (!sprite_) return false;
    skeleton.advance(image_speed);
    if (image_speed == 0) return false;
    const int count = image_number();
    image_index += image_speed;
    if (at_least(image_index, 0) && less(image_index, count)) return false;
    // With 10 frames, 10.5 wraps to 0.5, and -0.5, when played backwards, to 9.5. An index within
    // epsilon below 10 counts as 10 and would come out just under 0, which the max lifts to 0.
    image_index = std::max(0.0, image_index - count * std::floor((image_index + epsilon) / count));
    return true;
}

void Entity::draw_self(const Look& with) const {
    if (!sprite_) return;
    if (!sprite_->rig) return draw_sprite(*sprite_, image_index, x, y, with);
    // The remainder brings an index past the last frame back into range: 12 of 10 frames shows
    // frame 2.
    draw_rig(
        *sprite_, [this] { return skeleton.pose(std::fmod(image_index, image_number())); }, x, y, with);
}

Rect Entity::drawn_box() const {
    if (!sprite_ || !visible) return {};
    if (!sprite_->rig) return sprite_drawn_box(*sprite_, image_index, x, y, look());
    return rig_drawn_box(*sprite_, skeleton.pose(std::fmod(image_index, image_number())), x, y, look());
}

void Entity::set_mask(std::string_view sprite_name) {
    // An empty name goes back to the mask of the sprite shown.
    mask_sprite_ = sprite_name.empty() ? nullptr : &sprite_named(sprite_name);
}

const Mask* Entity::mask() const {
    const Sprite* owner = mask_sprite_ ? mask_sprite_ : sprite_;
    // A scale of zero would leave mask_transform without an inverse, which the tests below need.
    const bool has_size = !equal(image_xscale, 0) && !equal(image_yscale, 0);
    return owner && has_size && !owner->mask.empty() ? &owner->mask : nullptr;
}

Transform Entity::mask_transform(Point place) const {
    return Transform::placing(place, image_xscale, image_yscale, image_angle);
}

Rect Entity::bbox_at(Point place) const {
    const Mask* own = mask();
    return own ? mask_transform(place)(own->box) : Rect::around(place, 0, 0);
}

bool Entity::contains(Point p) const {
    const Mask* own = mask();
    // The point is taken back into the mask's own coordinates, so the mask itself is never scaled
    // or turned.
    return own && own->contains(mask_transform(position()).inverse()(p));
}

bool Entity::overlaps_at(Point place, const Entity& other) const {
    const Rect own_box = bbox_at(place);
    const Rect other_box = other.bbox();
    if (!own_box.overlaps(other_box)) return false;
    const Mask& own = *mask();
    const Mask& theirs = *other.mask();
    const Transform to_own = mask_transform(place).inverse();
    const Transform to_theirs = other.mask_transform(other.position()).inverse();
    // Solid, upright masks fill their boxes, so the overlap of the boxes is answer enough.
    if (own.solid() && theirs.solid() && to_own.upright() && to_theirs.upright()) return true;

    // Samples the shared box, a pixel apart or closer.
    const Rect shared = own_box.clipped(other_box);
    // A shared width of 2.5 is cut into 3 steps of about 0.83, and each sample lies in the middle
    // of its step, so even a sliver gets one.
    const Point stride{shared.width() / std::ceil(shared.width()), shared.height() / std::ceil(shared.height())};
    for (double py = shared.top + stride.y / 2; py < shared.bottom; py += stride.y) {
        for (double px = shared.left + stride.x / 2; px < shared.right; px += stride.x) {
            if (own.contains(to_own(Point{px, py})) && theirs.contains(to_theirs(Point{px, py}))) return true;
        }
    }
    return false;
}

Entity* Entity::meeting_at(Point place, std::string_view other_kind) const {
    // Members stand oldest first and include derived kinds, so the oldest one met is returned.
    for (Entity* other : game().world().kind(other_kind).members) {
        if (other != this && other->exists() && overlaps_at(place, *other)) return other;
    }
    return nullptr;
}

double Entity::distance_to(const Entity& other) const {
    return mask() && other.mask() ? bbox().gap_to(other.bbox()) : infinitely_far;
}

double Entity::distance_to(std::string_view nearest_of_kind) const {
    // Stays infinite when no other entity of the kind exists or none has a mask.
    double nearest = infinitely_far;
    for (const Entity* other : game().world().kind(nearest_of_kind).members) {
        if (other != this && other->exists()) nearest = std::min(nearest, distance_to(*other));
    }
    return nearest;
}

// The point is measured as a box of no size.
double Entity::distance_to(Point p) const { return mask() ? bbox().gap_to(Rect::around(p, 0, 0)) : infinitely_far; }

}  // namespace vm
