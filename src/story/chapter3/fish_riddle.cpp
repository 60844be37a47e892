// The other sky, seen through the bush. When just the fish with a star in them are lit, they join into the magic fish.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

// The frames of a fish.
constexpr double dark = 0;
// A fish keeps its state in image_index itself, and it is compared with ==. That holds because
// hold_frame() gives it exactly one of these two whole numbers.
constexpr double lit = 1;

bool is_solved() { return get_savefile_var("fish_riddle_solved") == 1; }

struct room_3_0_bush : Kind<"3_0_bush", PlacedThing> {
    void step() override {
        active = !is_solved();
        if (!active) instance_disable_collision_mask();
        PlacedThing::step();
    }
    // Leaves through leave_planet_for(), which saves the planet's angle for the way back.
    void click() override { leave_planet_for("level_3_0_1"); }
};

void using_hook_on_riddle_fish() {
    player_speak("using_fish_hook_on_riddle_fish");
    clear_selected_item();
}

// Right and wrong fish behave alike and are registered as two rows of this type. Nothing but the
// kind name tells them apart, and the controller judges by that.
struct room_3_0_1_parent_riddle_fish : Kind<"3_0_1_parent_riddle_fish", Thing> {
    void create() override {
        Thing::create();
        hold_frame(dark);
        cursor_to_use = CursorKind::use;
    }

    void step() override {
        Thing::step();
        // Set after Thing::step(), so this value stands whatever the base has decided: the fish
        // can be used from anywhere.
        player_can_reach = true;
    }

    // Two of them swim under the conversation window, and must not take the taps that turn its pages.
    bool ignores_presses() const override { return conversation_check(); }
    void click() override {
        switch (selected_item()) {
            case Item::none: return self().hold_frame(self().image_index == dark ? lit : dark);
            case Item::fishing_rod: return player_speak("using_fish_hook_on_vine");
            case Item::fish_hook: return player_speak("using_fish_hook_on_riddle_fish");
            default: return get_use_sth_on_item_random();
        }
    }
};

// With no fish of the kind in the room this is true, as all_of is for an empty range.
bool all_show(std::string_view kind, double frame) {
    return std::ranges::all_of(instances_of(kind), [&](const Entity* fish) { return fish->image_index == frame; });
}

// Watches the fish and runs the ending: win() saves the result and sets the closing line, and once
// that conversation is shut step() fades out and returns to the planet.
struct level_3_0_1_controller : Kind<"level_3_0_1_controller"> {
    enum Alarm { entry_line_alarm, closing_line_alarm };

    bool conversation_started = false;
    bool fade_started = false;

    void create() override {
        // No alarm is set on this path, so a solved riddle sends her back without the entry line.
        if (is_solved()) return go_back();
        set_alarm(entry_line_alarm, 2);
    }

    void alarm(int number) override {
        // True just for the closing line, so that the end of the entry conversation does not set
        // off the fade.
        conversation_started = number == closing_line_alarm;
        conversation({{conversation_started ? "tavi_completed_fish_riddle_text" : "tavi_enters_fish_riddle_text",
                       Avatar::tavi_dreaming}});
    }

    void step() override {
        // fade_started lets this run once; otherwise the fade would begin anew on each step while
        // it plays.
        if (conversation_started && !conversation_check() && !fade_started) {
            hold_player();
            fade_in_start();
            fade_started = true;
        }
        if (fade_started && is_fade_in_done()) return go_back();
        // Both conditions must hold: with all the right fish lit and a single wrong one lit too,
        // nothing happens. win() sets the flag, so it cannot run twice.
        if (!is_solved() && all_show("3_0_1_fish_false", dark) && all_show("3_0_1_fish_correct", lit)) win();
    }

    // The sky goes dark behind the constellation.
    void win() {
        instance_create<fade_in>(off_stage, off_stage, "Black_bg");
        pickup_item(Item::magic_fish);
        save_flag("fish_riddle_solved");
        // The cursor is left alone for now; step() takes it through hold_player() after the
        // closing line.
        disable_gui();
        set_alarm(closing_line_alarm, 15);
    }

    static void go_back() {
        // The GUI may still be off from win() or hold_player(), so it is given back before the
        // room changes.
        enable_gui();
        go_to_room("level_3_0_1", "level_3_0");
    }
};

struct room_3_0_1_star_layout : Kind<"3_0_1_star_layout"> {
    void create() override { image_alpha = 0; }
    void step() override {
        // Invisible until the riddle is solved, then it brightens by 0.01 a step.
        if (is_solved()) image_alpha_in(0.01);
    }
};

// The stars and the bubbles in the fishes' bellies.
struct room_3_0_1_stars_on_sky : Kind<"3_0_1_stars_on_sky"> {
    void create() override { y += 81.65; }
};

}  // namespace

void register_fish_riddle(Content& content) {
    add_with_sprite<room_3_0_bush>(content);
    content.add<level_3_0_1_controller>();
    content.add<room_3_0_1_parent_riddle_fish>();
    content.add_row<room_3_0_1_parent_riddle_fish>("3_0_1_fish_correct", "spr_3_0_1_fish_correct");
    content.add_row<room_3_0_1_parent_riddle_fish>("3_0_1_fish_false", "spr_3_0_1_fish_false");
    add_with_sprite<room_3_0_1_star_layout>(content);
    add_with_sprite<room_3_0_1_stars_on_sky>(content);
    add_combination_script(content, "using_hook_on_riddle_fish", using_hook_on_riddle_fish);
}

}  // namespace vm
