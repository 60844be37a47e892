#pragma once

// Things that Tavi can look at, take, operate or talk to. In a walking room a thing acts through the icon that pops up
// beside it; in a close-up a tap on the thing itself acts.

#include "runtime/runtime.h"

namespace vm {

// On the easiest difficulty, pulses while Space is held.
struct highlight_obj_parent : Kind<"highlight_obj_parent"> {
    bool highlight_enabled = true;
    bool highlight_black_mode = false;  // as a dark silhouette instead
    bool space_is_pressed = false;
    double start_red = 120;
    double end_red = 255;
    double current_red = 255;
    double target_red = 120;

    void step() override;
    void draw() override;
};

// A high-priority caption cannot be replaced by a normal one in its first two frames.
enum class Priority { normal, high };

// A child that overrides create() calls this one first.
struct parent_item : Kind<"parent_item", highlight_obj_parent>, Interactive {
    Priority priority = Priority::normal;
    bool player_can_reach = false;
    bool override_interact = false;  // only while an icon performs its press
    bool mobile_disable = false;     // its icon is left as it is: none is made, and none removed
    Handle<> interact_icon_inst;
    Handle<> interact_icon_inst2;
    double mobile_icon_depth = 0;
    double mobile_icon_x_offset = 0;
    double mobile_icon_y_offset = 0;
    // On the planet, its icons have a place of their own.
    double pos_globe_x_icon = 0;
    double pos_globe_y_icon = 0;
    double pos_on_globe_icon = 0;
    double image_angle_align_icon = 0;

    void create() override;
    void step() override;
    // The tail of every press that the gate lets through: clicks, ends her walk, turns her and drops the held item.
    void left_pressed() override;

protected:
    // That tail, but for the held item.
    void acknowledge_press();
};

// Whether the calling thing may act on the press that it is handling.
bool can_player_interact();
// A close-up room, or a close-up over another room.
bool in_close_up();

// These act on the calling thing.
void mobile_disable_item();
void mobile_icon_offset_x_set(double offset);
void mobile_icon_offset_y_set(double offset);
void mobile_pos_globe_x_icon_set(double radius);
void mobile_pos_globe_y_icon_set(double radius);
void mobile_pos_on_globe_icon_set(double degrees);
void mobile_image_angle_align_icon_set(double degrees);

inline constexpr std::string_view planet_kind = "3_0_globe";
inline constexpr double planet_radius_factor = 1.4;

// Puts an entity on the turning planet: `degrees` round from the planet's own angle, and turned by `align`.
void place_on_planet(Entity& entity, Point radius, double degrees, double align, double factor = planet_radius_factor);

struct globe_object_parent : Kind<"globe_object_parent", parent_item> {
    double pos_globe_x = 0;
    double pos_globe_y = 0;
    double pos_on_globe = 0;
    double image_angle_align = 0;

    void create() override;
    void step() override;
    void take_place() { place_on_planet(*this, {pos_globe_x, pos_globe_y}, pos_on_globe, image_angle_align); }
};

}  // namespace vm
