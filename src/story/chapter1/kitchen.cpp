// The kitchen, and what Tavi can handle in it. What happens once the range is going is in stove.cpp.

#include "story/chapter1/chapter1.h"

namespace vm {
namespace {

constexpr Remark basket{"1_1_green_basket_mask", "1_1_green_basket_click", "click_on_kitchen_basket",
                        "anything_on_kitchen_basket"};

bool kettle_has_water() { return get_savefile_var("kettle_water_added") == 1; }
bool doll_is_in_fire() { return get_savefile_var("doll_added_to_fire") == 1; }

// Once the bar has changed.
void fill_kettle(bool with_remark) {
    // The kettle on the table and the one on the hotplate both go by this flag, so water added in
    // one place still counts in the other.
    set_savefile_var("kettle_water_added", 1);
    savegame();
    if (with_remark) player_speak("water_jug_on_kettle");
    sounds().play("snd_1_water");
}

// Runs by its registered name when the two are joined in the bar. The items are swapped first,
// because fill_kettle() saves.
void using_water_on_kettle() {
    drop_item(Item::kettle);
    drop_item(Item::water_jug);
    pickup_item(Item::kettle_with_water);
    fill_kettle(/*with_remark=*/true);
    clear_selected_item();
}

void using_dream_catcher_piece_on_dream_catcher() {
    drop_item(Item::missin_dream_catcher_piece);
    drop_item(Item::dream_catcher_broken);
    pickup_item(Item::fixed_dream_catcher);
    set_savefile_var("missing_dream_catcher_piece_installed", 1);
    savegame();
    clear_selected_item();
}

// On the table.
struct room_1_1_kettle : Kind<"1_1_kettle", Thing> {
    void create() override {
        Thing::create();
        cursor_to_use = CursorKind::take;
        // Asked here for a kettle taken on an earlier visit, and again in each step for one taken
        // during this visit.
        remove_once("kettle_taken");
    }
    void step() override {
        Thing::step();
        remove_once("kettle_taken");
    }
    // click() sets the flag before it destroys the instance, so a further press in between cannot
    // hand out a second kettle.
    bool ignores_presses() const override { return get_savefile_var("kettle_taken") == 1; }
    void click() override {
        const Item item = selected_item();
        // Filled here, the kettle stays on the table and only the flag changes. A later press with
        // nothing selected then picks it up as kettle_with_water.
        if (item == Item::water_jug) {
            drop_item(item);
            return fill_kettle(/*with_remark=*/true);
        }
        if (item != Item::none) return get_use_sth_on_item_random();
        pickup_item(kettle_has_water() ? Item::kettle_with_water : Item::kettle);
        set_savefile_var("kettle_taken", 1);
        savegame();
        destroy_instance("1_1_kettle");
    }
};

struct room_1_1_kettle_on_oven : Kind<"1_1_kettle_on_oven", Thing> {
    void create() override {
        Thing::create();
        // Above the hotplate, where Tavi's head never comes.
        mobile_icon_offset_x_set(46);
        mobile_icon_offset_y_set(-124);
        remove_until("kettle_placed_on_oven");
    }
    void step() override {
        // Keeps the active state in line with the presses it accepts, as both flags can change
        // while the room is open.
        active = !ignores_presses();
        Thing::step();
    }
    bool ignores_presses() const override {
        // Pressable while something is still wanting. On the hotplate with water 1 and doll 0 this
        // gives false, and the press counts; with water 1 and doll 1 it gives true, and the kettle
        // is left alone.
        return !get_savefile_var("kettle_placed_on_oven") || (kettle_has_water() && doll_is_in_fire());
    }
    void click() override {
        const Item item = selected_item();
        if (item == Item::water_jug) {
            drop_item(item);
            // With the doll already in the fire, the water was the last thing wanting, and the
            // remark is left out.
            fill_kettle(/*with_remark=*/!doll_is_in_fire());
        } else if (item != Item::none) {
            get_use_sth_on_item_random();
        } else if (!kettle_has_water()) {
            player_speak("click_on_kettle_placed_on_cooker_without_water");
        } else if (!doll_is_in_fire()) {
            // Water is asked about first, so this remark is heard only once there is some. With
            // both done no branch is needed, since ignores_presses() is true by then.
            player_speak("click_on_kettle_placed_on_cooker_with_water_no_fire");
        }
    }
    // Whatever animation the kettle was given, it falls back to its resting picture when that
    // ends.
    void animation_end() override { set_sprite("spr_1_1_kettle_on_oven"); }
};

// The free hotplate.
struct room_1_1_cooker_mask : Kind<"1_1_cooker_mask", HomeThing> {
    void create() override {
        HomeThing::create();
        highlight_enabled = false;
        // follow_tutorial() reads this in each step, and lets the icon through at that stage
        // although the tutorial is running.
        tutorial_stage = 6;
        remove_once("kettle_placed_on_oven");
    }
    void step() override {
        remove_once("kettle_placed_on_oven");
        // The call above may have removed this instance, and then the rest of the step must not
        // run on it.
        if (exists()) HomeThing::step();
    }
    bool ignores_presses() const override { return get_savefile_var("kettle_placed_on_oven") == 1; }
    void click() override {
        const Item item = selected_item();
        if (item == Item::none) return player_speak("click_on_cooker_before_placing_kettle");
        // Either kettle will do, as the water can come before or after: an empty one can still be
        // filled on the hotplate.
        if (item != Item::kettle && item != Item::kettle_with_water) return get_use_sth_on_item_random();
        drop_item(item);
        // Must be set before the kettle on the hotplate is made, because that one's create() calls
        // remove_until() with this very flag.
        set_savefile_var("kettle_placed_on_oven", 1);
        savegame();
        if (item == Item::kettle_with_water && !doll_is_in_fire()) player_speak("using_kettle_with_water_on_cooker");
        instance_create(356, 502, "Background_elements", "1_1_kettle_on_oven");
        sounds().play("snd_1_kettle_put");
    }
};

struct room_1_1_oven_flap : Kind<"1_1_oven_flap", HomeThing> {
    // Frame, cursor, icon place and the meaning of a press all follow this one saved flag, so they
    // cannot disagree.
    static bool is_open() { return get_savefile_var("oven_opened") == 1; }

    void create() override {
        HomeThing::create();
        highlight_enabled = false;
        // Brings back the open flap on a later visit; open() shows the same frame 1 at the moment
        // it happens.
        hold_frame(is_open() ? 1 : 0);
    }
    void step() override {
        cursor_to_use = is_open() ? CursorKind::look : CursorKind::use;
        // Shut, the icon stands left of it; open, the flap swings out there, so the icon goes over the fire.
        mobile_icon_offset_x_set(is_open() ? 2 : -91);
        mobile_icon_offset_y_set(is_open() ? 1 : 6);
        HomeThing::step();
    }
    void click() override { is_open() ? look_in() : open(); }

    static void open() {
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        set_savefile_var("oven_opened", 1);
        savegame();
        sounds().play("snd_1_stove");
        image_index_set_still(1, "1_1_oven_flap");
    }

    // The doll stays in the bar until Tavi has said goodbye to her.
    static void look_in() {
        const Item item = selected_item();
        if (item == Item::none) {
            return player_speak(doll_is_in_fire() ? "click_on_oven_entrance_after_doll_added"
                                                  : "click_on_oven_entrance_before_doll_added");
        }
        if (item != Item::wooden_doll) return get_use_sth_on_item_random();
        // The kettle goes by this flag and not by the bar: from here on, one with water on the
        // hotplate ignores presses.
        set_savefile_var("doll_added_to_fire", 1);
        savegame();
        conversation({{"using_wooden_doll_on_oven_entrance", Avatar::tavi_awake}});
    }
};

struct room_1_1_tavis_mother_mask : Kind<"1_1_tavis_mother_mask", HomeThing> {
    void create() override {
        HomeThing::create();
        cursor_to_use = CursorKind::talk;
    }
    void click() override {
        // Asked before mother_spoken_to, so an item held out to her gets the same remark before
        // and after the first talk, and does not use that talk up.
        if (selected_item() != Item::none) return player_speak("anything_on_mother");
        if (get_savefile_var("mother_spoken_to")) return conversation({{"mother_to_tavi_loop", Avatar::mother}});
        conversation({{"tavi_to_mother_first_conversation_1", Avatar::tavi_awake},
                      {"mother_to_tavi_first_conversation_2", Avatar::mother}});
        // From the next press on, the branch above gives the loop in place of the first talk.
        set_savefile_var("mother_spoken_to", 1);
        savegame();
    }
};

// The door to the bedroom.
struct go_to_1_0_mask : Kind<"go_to_1_0_mask", HomeThing> {
    void create() override {
        HomeThing::create();
        cursor_to_use = CursorKind::go;
    }
    // Does not look at the selected item, so the door works whatever is selected in the bar.
    void click() override {
        sounds().play("snd_1_door");
        go_to_room("level_1_1", "level_1_0");
    }
};

// Runs to and fro below its web, and rests at either end.
struct room_1_1_spider : Kind<"1_1_spider"> {
    static constexpr double pace = 3;
    // The way of the present run or, during a rest, of the next one.
    bool going_forward = true;

    void create() override { path_start("pth_level_1_spider", pace); }

    void step() override {
        // A direction of 90 leaves the picture unturned; any other turns it by the difference.
        image_angle = direction() - 90;
        // Only the end it is heading for counts. Once the flag flips at 0.9 the test is for 0.1,
        // so the steps of the rest return early and do not set the alarm again.
        const bool at_end = going_forward ? at_least(path_position, 0.9) : at_most(path_position, 0.1);
        if (!at_end) return;
        going_forward = !going_forward;
        path_speed = image_speed = 0;
        set_alarm(0, 60);
    }

    void alarm(int) override {
        // The flag has flipped already: after the stop at 0.9 it is false, the speed is -3, and
        // the position falls towards 0.1.
        path_speed = going_forward ? pace : -pace;
        image_speed = 1;
    }
};

}  // namespace

void register_kitchen(Content& content) {
    content.add<room_1_1_kettle>("spr_1_1_kettle");
    content.add<room_1_1_kettle_on_oven>("spr_1_1_kettle_on_oven");
    content.add<room_1_1_cooker_mask>("spr_area");
    content.add<room_1_1_oven_flap>("spr_1_1_oven_flap");
    content.add<room_1_1_tavis_mother_mask>("spr_area");
    // Built on HomeThing, so the basket obeys the tutorial like the kitchen's other things.
    content.add_row<RemarkThing<HomeThing>>(basket.kind, "spr_area", basket);
    content.add<go_to_1_0_mask>("spr_area");
    content.add<room_1_1_spider>("spr_1_1_spider");
    content.add_row<AmbientSound>("1_1_washing_dishes", "spr_area", "snd_1_washing_dishes");

    add_combination_script(content, "using_water_on_kettle", using_water_on_kettle);
    add_combination_script(content, "using_dream_catcher_piece_on_dream_catcher",
                           using_dream_catcher_piece_on_dream_catcher);
}

}  // namespace vm
