/*
 * Works out each frame whether a thing is within reach, keeps its icon in step with that, and
 * decides whether a press on it may act. A thing's step settles its reach first, then updates its
 * icon, then runs the highlight. A press passes the gate in can_player_interact() before it has
 * any effect. The free functions find their thing through self(), so they belong inside that
 * thing's own events.
 */
#include "play/interactive.h"

#include "play/icons.h"
#include "play/inventory.h"
#include "play/player.h"
#include "play/taps.h"

namespace vm {
namespace {

parent_item& calling_thing() {
    auto* thing = dynamic_cast<parent_item*>(&self());
    if (!thing) fatal("\"{}\" is no interactive thing.", self().kind());
    return *thing;
}

}  // namespace

void highlight_obj_parent::step() {
    const bool held = key_held(Key::space) && highlight_enabled;
    // Goes on for one more frame after the key is let go, so that the flag is cleared.
    if (!held && !space_is_pressed) return;
    if (get_savefile_global("difficulty") != 0) return;
    space_is_pressed = held;
    if (held) debug_log("space is pressed");
}

void highlight_obj_parent::draw() {
    if (!space_is_pressed || !highlight_enabled) return draw_self();

    current_red = mix(current_red, target_red, 0.2);
    // Each frame covers a fifth of what is left, which never quite arrives, so the pulse turns
    // within 5 of its goal: at 250 going up, at 125 going down.
    if (target_red == end_red && at_least(current_red, end_red - 5)) {
        target_red = start_red;
    } else if (target_red == start_red && at_most(current_red, start_red + 5)) {
        target_red = end_red;
    }

    Look lit = look();
    lit.color = rgb(current_red, 255, current_red);
    if (highlight_black_mode) {
        lit.alpha = 1;
        // The green runs against the red: 50 at a red of 120, about 16 at 255.
        set_silhouette(rgb(0, std::abs(current_red - 320) / 4, 0));
    }
    draw_self(lit);
    set_silhouette({});
}

void parent_item::create() {
    // Taken once: a depth changed after this call does not reach the icon's.
    mobile_icon_depth = depth - 1;
    // A map that lays a thing out lays out its icon too, beside the picture and clear of her head.
    mobile_icon_x_offset = properties().number("icon_x");
    // Overwrites both offsets, so a child sets its own after this call.
    mobile_icon_y_offset = properties().number("icon_y");
}

void parent_item::step() {
    if (in_close_up()) {
        player_can_reach = !pointer_on_shown_bar();
    } else {
        player_can_reach = less(distance_to(player_parent::kind_name), interact_distance);
        if (!mobile_disable) {
            get_room_type() == RoomType::globe ? mobile_interact_globe_icon_update(*this)
                                               : mobile_interact_icon_update(*this);
        }
    }
    highlight_obj_parent::step();
}

void parent_item::acknowledge_press() {
    sounds().play("snd_click");
    destroy_instance<mouse_click_parent>();
    player_parent* tavi = instance_first<player_parent>();
    // A press up in the bar's zone, as on a slot, does not turn her.
    if (tavi && greater(pointer_in_gui().y, bar_zone_height)) tavi->face(x);
}

void parent_item::left_pressed() {
    if (!can_player_interact()) return;
    acknowledge_press();
    clear_selected_item();
}

bool can_player_interact() {
    // The pointer form of the cast gives null for a caller that is no thing, which then goes by
    // the view and room alone.
    const auto* thing = dynamic_cast<const parent_item*>(&self());
    if (thing && thing->override_interact) return true;
    if (globals().g_first_person_view) return !pointer_on_shown_bar();
    return get_room_type() == RoomType::first_person;
}

bool in_close_up() { return globals().g_first_person_view || get_room_type() == RoomType::first_person; }

void mobile_disable_item() { calling_thing().mobile_disable = true; }
void mobile_icon_offset_x_set(double offset) { calling_thing().mobile_icon_x_offset = offset; }
void mobile_icon_offset_y_set(double offset) { calling_thing().mobile_icon_y_offset = offset; }
void mobile_pos_globe_x_icon_set(double radius) { calling_thing().pos_globe_x_icon = radius; }
void mobile_pos_globe_y_icon_set(double radius) { calling_thing().pos_globe_y_icon = radius; }
void mobile_pos_on_globe_icon_set(double degrees) { calling_thing().pos_on_globe_icon = degrees; }
void mobile_image_angle_align_icon_set(double degrees) { calling_thing().image_angle_align_icon = degrees; }

// Each axis has its own radius, so unequal ones trace an ellipse. With radii of 100 and a factor
// of 1.4, the entity stands 140 from the planet's middle.
void place_on_planet(Entity& entity, Point radius, double degrees, double align, double factor) {
    const Entity& planet = the(planet_kind);
    const Point way = lengthdir(factor, planet.image_angle + degrees);
    entity.move_to(planet.position() + Point{radius.x * way.x, radius.y * way.y});
    entity.image_angle = planet.image_angle + align;
}

void globe_object_parent::create() {
    parent_item::create();
    interact_distance = 260;
}

// Reach and icon go by the place taken in the frame before, as the thing moves only afterwards.
void globe_object_parent::step() {
    parent_item::step();
    take_place();
}

}  // namespace vm
