// The planet itself, its three states, and the landing on it.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

constexpr double entry_angle = 180;
constexpr Point top_of_planet{683, 627};

bool has_landed() { return get_savefile_var("initial_cut_scene_done") == 1; }

// From now on a tap turns the planet, and no longer sends her anywhere.
void stand_on_planet(player_parent& tavi) {
    tavi.state = player_on_planet;
    destroy_instance<normal_movement_mouse_controller>();
    player_look_left();
}

// Its angle is never wrapped, since the state counts half-turns.
struct room_3_0_globe : Kind<"3_0_globe"> {
    void create() override {
        const std::string from = previous_level_get();
        const bool back_from_sub_room = from == "level_3_0_1" || from == "level_3_1" || from == "level_3_2";
        image_angle = back_from_sub_room ? get_savefile_var("planet_angle").number() : entry_angle;
    }
};

void room_3_0_moon_tavi_conversation() {
    conversation({{"moon_to_tavi_conversation_after_landing_1", Avatar::moon_healed},
                  {"tavi_to_moon_conversation_after_landing_2", Avatar::tavi_dreaming},
                  {"moon_to_tavi_conversation_after_landing_3", Avatar::moon_healed}});
}

// Carries her down, sinks behind the planet to let her step off, and comes up again to say goodbye.
struct room_3_0_moon : Kind<"3_0_moon"> {
    enum Alarm { descend_alarm, walk_alarm, rise_alarm, shut_eyes_alarm = 7, open_eyes_alarm };
    enum State { descending, dropped, rising, risen, leaving };

    bool tavi_on_planet = false;

    void create() override {
        hold_player();
        hold_frame(0);
        set_alarm(descend_alarm, 10);
        set_alarm(shut_eyes_alarm, 100);
    }

    void alarm(int number) override {
        switch (number) {
            case descend_alarm:
                the<player_parent>().state = player_carried;
                move_together({3, 5.6});
                break;
            case walk_alarm: instance_create<mouse_click>(690, 668, "GUI").visible = false; break;
            case rise_alarm:
                set_vspeed(-4);
                state = rising;
                break;
            case shut_eyes_alarm:
                image_index += 1;
                set_alarm(open_eyes_alarm, 10);
                break;
            case open_eyes_alarm:
                image_index -= 1;
                set_alarm(shut_eyes_alarm, 100 + random_real(200));
                break;
        }
    }

    void step() override {
        auto& tavi = the<player_parent>();
        if (state == risen && tavi_on_planet && !conversation_check()) leave();
        if (state == descending && greater(y, 715)) {
            move_together({0, 0});
            tavi.state = player_walking;
            set_alarm(walk_alarm, 10);
            set_alarm(rise_alarm, 30);
            state = dropped;
        }
        if (state == rising && less(y, 462)) {
            set_speed(0);
            enable_cursor();
            room_3_0_moon_tavi_conversation();
            state = risen;
        }
        if (!tavi_on_planet && greater(tavi.x, 679) && equal(tavi.hspeed(), 0)) {
            stand_on_planet(tavi);
            tavi_on_planet = true;
        }
    }

    void outside_room() override {
        enable_gui();
        destroy();
    }

    void move_together(Point velocity) {
        for (Entity* rider : {static_cast<Entity*>(this), &the(player_parent::kind_name)}) {
            rider->set_hspeed(velocity.x);
            rider->set_vspeed(velocity.y);
        }
    }

    void leave() {
        set_hspeed(-4);
        set_vspeed(-4);
        state = leaving;
        mouse_disable();
        hold_player();
        player_stop();  // a tap too many on his last page would set the planet turning
        save_flag("initial_cut_scene_done");
    }
};

struct level_3_0_controller : Kind<"level_3_0_controller"> {
    static constexpr int entry_alarm = 0;

    int current_planet_state = 2;

    void create() override {
        for (const char* kind :
             {"3_0_tree_leaves_spawner", "3_0_dreamcatcher_riddle_controller", "3_0_2_cyrograph_controller"}) {
            instance_create(off_stage, off_stage, "Globals", kind);
        }
        set_current_steps_sound(steps_grass);
        mouse_disable();  // the Moon took the GUI away before there was an input switch
        set_alarm(entry_alarm, 1);
    }

    void alarm(int number) override {
        if (number == after_raven_alarm) {
            return conversation({{"tavi_to_herself_after_raven_gone", Avatar::tavi_dreaming}});
        }
        player_shadow_set_disabled();
        if (!has_landed()) return;
        auto& tavi = the<player_parent>();
        tavi.move_to(top_of_planet);
        stand_on_planet(tavi);
        destroy_instance<room_3_0_moon>();
        // An open pledge gives the GUI back itself, once it is on the screen.
        if (!get_savefile_var("show_cyrograph")) enable_gui();
        set_cursor_state(cursor_walking);
    }

    // The state changes at 150 + 180k degrees, where all that depends on it is out of sight.
    void step() override {
        const double half_turns = (the<room_3_0_globe>().image_angle + 120 - 360) / 180;
        current_planet_state = static_cast<int>(std::abs(round_even(half_turns))) % planet_states;
        player_shadow_set_disabled();
    }
};

// Far off, so they turn more slowly than the ground, and catch up while they are below the horizon.
struct room_3_0_background_stones : Kind<"3_0_background_stones", PlacedThing> {
    void create() override {
        PlacedThing::create();
        hold_frame(0);
        instance_disable_collision_mask();
    }

    void step() override {
        constexpr std::string_view sprite_of_state[] = {"spr_3_0_stone_1", "spr_3_0_stone_2", "spr_3_0_stone_4"};
        static_assert(std::size(sprite_of_state) == planet_states, "as a save may hold them");
        const double angle = the<room_3_0_globe>().image_angle;
        const double within_half_turn = angle - 180 * std::floor((angle + 30) / 180);
        const double lag = angle - 0.8 * within_half_turn;
        place_on_planet(*this, {pos_globe_x, pos_globe_y}, pos_on_globe - lag, image_angle_align - lag);
        set_sprite(sprite_of_state[room_3_0_get_planet_state().value_or(0)]);
    }
};

}  // namespace

std::optional<int> room_3_0_get_planet_state() {
    const auto* controller = instance_first<level_3_0_controller>();
    return controller ? std::optional(controller->current_planet_state) : std::nullopt;
}

void leave_planet_for(std::string_view room) {
    set_savefile_var("planet_angle", the<room_3_0_globe>().image_angle);
    savegame();
    go_to_room("level_3_0", room);
}

void register_planet(Content& content) {
    content.add<level_3_0_controller>();
    add_with_sprite<room_3_0_globe>(content);
    add_with_sprite<room_3_0_moon>(content);
    content.add<room_3_0_background_stones>("spr_3_0_stone_1");
}

}  // namespace vm
