// Inside the well: the fish falls in while the player watches, and later the rod is let down for the star. In both
// scenes the view stays where it is, and the shaft moves past it.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

// Passing on the room's name matters: the globe takes up its saved angle again when she comes from
// one of the well scenes.
void back_to_planet() { go_to_room(room_name(), "level_3_0"); }

struct go_to_3_0_mask : Kind<"go_to_3_0_mask", parent_item> {
    void create() override {
        parent_item::create();
        cursor_to_use = CursorKind::go;
    }

    void left_pressed() override {
        // A tap from out of reach does nothing, not even what the parent would do with it.
        if (!player_can_reach) return;
        back_to_planet();
        parent_item::left_pressed();
    }
};

// The rod scene's back button. Tavi is not in the picture, so it is always within her reach.
struct go_to_3_0_mask_v_2 : Kind<"go_to_3_0_mask_v_2", go_to_3_0_mask> {
    void step() override { player_can_reach = true; }
};

struct level_3_1_controller : Kind<"level_3_1_controller"> {
    // There is nothing to do here but watch. The fish itself leads back to the planet when the
    // fade is done.
    void create() override { hold_player(); }
};

struct room_3_1_well_objs_parent : Kind<"3_1_well_objs_parent"> {};

// First the fish falls through the view, then it stays at the landing line while the shaft moves
// up past it, and at the bottom a fade is set to end the scene.
struct room_3_1_fish : Kind<"3_1_fish">, Body {
    enum Alarm { fade_alarm, transform_alarm };
    static constexpr double landing_line = 411.8;  // from here on the fish stays and the shaft moves
    static constexpr double shaft_y_at_water = -902.41;
    static constexpr double shaft_y_at_bottom = -1043.7;
    static constexpr double water_drag = 11.36;

    bool landed = false;
    bool fade_armed = false;

    void create() override {
        vspd = 7;
        grav = 0.1;
        set_alarm(transform_alarm, 80);
    }

    void alarm(int number) override { number == fade_alarm ? fade_in_start() : skeleton_play("fish_transform"); }

    void step() override {
        // Grows on after the landing too, because the shaft then takes over the fish's speed.
        vspd += grav;
        if (!landed) fall();
        if (landed && !fade_armed) scroll_shaft();
        if (fade_armed && is_fade_in_done()) back_to_planet();
    }

    void animation_end() override {
        if (animation() == "fish_transform") hold_last_frame();
    }

    void fall() {
        // Looks one step ahead, so the fish does not overshoot the line. From y 400 at speed 12
        // the next place would be 412, past 411.8, so it stops and is moved on by whole pixels to
        // 411.
        landed = greater(y + vspd, landing_line);
        set_vspeed(landed ? 0 : vspd);
        while (landed && at_most(y + 1, landing_line)) y += 1;
    }

    void scroll_shaft() {
        const double shaft_y = the<room_3_1_well_objs_parent>().y;
        // At the bottom the fade is set for 180 steps later. Arming it also stops the calls to
        // this method, so the shaft stands still and the alarm is not set again.
        if (less(shaft_y, shaft_y_at_bottom)) {
            set_alarm(fade_alarm, 180);
            fade_armed = true;
            return;
        }
        // Decided once from the shared y, so that the pieces move by the same amount. Water takes
        // 11.36 off the speed: at 15 the shaft moves 3.64 a step.
        const bool in_water = less(shaft_y, shaft_y_at_water);
        if (in_water && trigger_once("fish_dropped")) sounds().play("snd_3_fish_drop");
        with<room_3_1_well_objs_parent>([&](Entity& piece) { piece.y -= in_water ? vspd - water_drag : vspd; });
    }
};

constexpr double homing_distance = 60;

// Gains 0.5 a step and is capped at 6, which it reaches from rest in twelve steps.
void speed_up_toward(Entity& entity, Point target) {
    entity.move_towards_point(target, std::min(entity.speed() + 0.5, 6.0));
}

// The shaft of the rod scene. All its pieces share one y.
struct room_3_2_well_objs_parent : Kind<"3_2_well_objs_parent"> {
    static constexpr double y_at_top = -383.4;
    static constexpr double y_at_bottom = -1143.1;

    Point target;

    // Its own place as the target keeps the shaft at rest until the rod sets another.
    void create() override { target = position(); }

    void step() override {
        // Speeds up until it is within 60 of the target, then slows by 0.5 a step. It need not
        // reach the target: a hop of 200 ends after about 174.
        if (greater(point_distance(position(), target), homing_distance)) {
            speed_up_toward(*this, target);
        } else {
            set_speed(std::max(speed() - 0.5, 0.0));
        }
        const double next_y = y + vspeed();
        // Tests the next place, not the present one, so that the shaft stops before it would pass
        // either end. Moving down the screen it nears the top of the well, moving up the bottom.
        if (vspeed() > 0 ? at_least(next_y, y_at_top) : at_most(next_y, y_at_bottom)) set_speed(0);
    }
};

struct room_3_2_rode : Kind<"3_2_rode"> {
    enum State { descending, fishing, finishing, fading };
    static constexpr double y_out_of_sight = -50;
    static constexpr double y_fishing = 277.61;
    static constexpr double pace = 4;
    static constexpr double hop = 200;

    bool star_collected = false;

    // There is no one here to walk to a tap mark.
    void create() override { set_cursor_state(cursor_waiting); }

    void step() override {
        // Once caught, the star is drawn as part of the rod, since the star's own instance is
        // destroyed.
        skeleton_attachment_toggle(star_collected, "images/star copy");
        switch (state) {
            case descending:
                if (move_go_to_y(y_fishing, pace)) state = fishing;
                break;
            case fishing: fish(); break;
            case finishing:
                if (!move_go_to_y(y_out_of_sight, pace)) break;
                fade_in_start();
                state = fading;
                break;
            case fading:
                if (!is_fade_in_done()) break;
                enable_gui();
                back_to_planet();
                break;
        }
    }

    // Allows a little less than y_at_top, because the shaft halts short of that limit and not on
    // it.
    static bool is_at_top(const Entity& shaft) { return at_least(shaft.y, -386.95); }

    void fish() {
        const Entity& shaft = the<room_3_2_well_objs_parent>();
        // The star alone does not end the scene. The shaft must be back at the top before the rod
        // is drawn up.
        if (star_collected && is_at_top(shaft)) {
            disable_cursor();
            state = finishing;
            return;
        }
        if (!star_collected && instance_at(position(), "3_2_star")) {
            star_collected = true;
            destroy_instance("3_2_star");
        }
        const Point pointer = pointer_in_room();
        // Near the top a tap on the back button must not move the rod as well.
        if (at_least(shaft.y, -545) && instance_at(pointer, go_to_3_0_mask_v_2::kind_name)) return;

        const bool below = greater(pointer.y, y);
        const bool at_rest = equal(shaft.speed(), 0);
        // Taps count just while the shaft is at rest, so hops cannot pile up. The shaft moves
        // opposite to the hook: a tap below it at -383.4 sets the target to -583.4.
        if (left_button_pressed() && at_rest) {
            const double target_y = shaft.y + (below ? -hop : hop);
            with<room_3_2_well_objs_parent>([&](auto& piece) { piece.target.y = target_y; });
        }
        // The up cursor is not offered at the top, where the hook has no higher to go.
        const bool can_move = at_rest && less(point_distance(pointer, position()), 125) && (below || !is_at_top(shaft));
        set_cursor_state(!can_move ? cursor_waiting : below ? cursor_down : cursor_up);
    }
};

// Lies at the bottom, and swims up to a hook that comes near.
struct room_3_2_star : Kind<"3_2_star"> {
    double x_offset = 0;
    double y_offset = 0;

    void create() override {
        const Entity& shaft = the("3_2_well_bg");
        // Measured on creation, before the shaft has moved, so that step() can keep the star at
        // the same depth in it.
        x_offset = shaft.x - x;
        y_offset = shaft.y - y;
        debug_log("{}", x_offset);
        debug_log("{}", y_offset);
    }

    void step() override {
        const Point hook = the<room_3_2_rode>().position();
        const double distance = point_distance(position(), hook);
        // Within 15 the star jumps onto the hook, where the rod's own test finds it. Up to 60 it
        // swims there, and farther off it rides along with the shaft.
        if (less(distance, 15)) {
            move_to(hook);
        } else if (less(distance, homing_distance)) {
            speed_up_toward(*this, hook);
        } else {
            y = the("3_2_well_bg").y + std::abs(y_offset);
        }
    }
};

}  // namespace

void register_well_scenes(Content& content) {
    content.add<level_3_1_controller>();
    content.add<go_to_3_0_mask>("spr_area");
    add_with_sprite<room_3_1_fish>(content);
    content.add<room_3_1_well_objs_parent>();
    // The picture rows share their parent's class, so moving that kind moves the background and
    // the water together.
    content.add_row<room_3_1_well_objs_parent>("3_1_well_bg", "spr_3_1_well_bg");
    content.add_row<room_3_1_well_objs_parent>("3_1_well_water", "spr_3_1_well_water");

    add_with_sprite<go_to_3_0_mask_v_2>(content);
    add_with_sprite<room_3_2_rode>(content);
    add_with_sprite<room_3_2_star>(content);
    content.add<room_3_2_well_objs_parent>();
    content.add_row<room_3_2_well_objs_parent>("3_2_well_bg", "spr_3_2_well_bg");
    content.add_row<room_3_2_well_objs_parent>("3_2_well_fish", "spr_3_2_well_fish");
}

}  // namespace vm
