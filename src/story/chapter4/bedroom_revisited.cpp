// Tavi's bedroom on the night of the anniversary. With the mirror mended, the Oneiromancer's picture on it and the
// lamp out, the mirror becomes the last door in Vellamore. What happens when she knocks is in blackout.cpp.

#include "story/chapter4/chapter4.h"

namespace vm {
namespace {

// Things that Tavi only comments on.
constexpr Remark remarks[] = {
    {"4_1_go_to_kitchen_mask", "4_1_go_to_kitchen_click", "click_on_locked_kitchen_doors",
     "using_anything_on_locked_kitchen_doors"},
    {"4_1_drawer_top_mask", "4_1_drawer_top_click", "bt_1_click_on_closet_drawer_top"},
    {"4_1_wardrobe_mask", "4_1_wardrobe_click", "bt_1_click_on_wardrobe"},
    {"4_1_top_shelf_mask", "4_1_top_shelf_click", "bt_1_click_on_books_top_shelf"},
    {"4_1_middle_shelf_mask", "4_1_middle_shelf_click", "bt_1_click_on_books_middle_shelf"},
    {"4_1_ball_mask", "4_1_ball_click", "bt_1_click_on_toy_ball"},
    {"4_1_wall_painting", "4_1_wall_painting_click", "bt_1_click_on_wall_picture"},
    {"4_1_drawing_one", "4_1_drawing_one_click", "bt_1_click_on_drawing_1"},
    {"4_1_drawing_two", "4_1_drawing_two_click", "bt_1_click_on_drawing_2"},
    {"4_1_drawing_three", "4_1_drawing_three_click", "bt_1_click_on_drawing_3"},
};

// These offer no icon, which would crowd their neighbours'.
constexpr Remark remarks_without_icon[] = {
    {"4_1_drawer_middle_mask", "4_1_drawer_middle_click", "bt_1_click_on_closet_drawer_middle"},
    {"4_1_drawer_bottom_mask", "4_1_drawer_bottom_click", "bt_1_click_on_closet_drawer_bottom"},
    {"4_1_bottom_shelf_mask", "4_1_bottom_shelf_click", "bt_1_click_on_books_bottom_shelf"},
    {"4_1_blocks_mask", "4_1_blocks_click", "bt_1_click_on_toy_blocks"},
    {"4_1_cat_clock_mask", "4_1_cat_clock_click", "bt_1_click_on_cat_clock"},
};

// The controller creates the portal at this x and at y 479, close to where the mended glass (1307)
// and the picture (1310) are placed.
constexpr double portal_x = 1312;

bool light_is_off() { return get_savefile_var("light_switched_off") == 1; }
bool portal_is_open() { return get_savefile_var("portal_opened") == 1; }

// The picture is tested first because hang_image_on_mirror refuses an unmended mirror, so a hung
// picture implies that the mirror is fixed. Testing mirror_fixed first would hide the line about
// the picture.
void look_at_mirror() {
    if (get_savefile_var("image_installed_on_mirror")) {
        return player_speak("bt_1_click_on_fixed_mirror_with_image_added");
    }
    player_speak(get_savefile_var("mirror_fixed") ? "bt_1_click_on_fixed_mirror" : "bt_1_click_on_broken_mirror");
}

// Runs when the mirror is clicked with empty hands and the portal is open. It shuts off input at
// once, then saves open_portal_touched, the flag that the blackout controller polls to start its
// layers. The same flag deactivates the mirror mask, so she knocks once. A game continued from
// this save starts the blackout from its beginning.
void knock_on_mirror() {
    hold_tavi_for_blackout();
    destroy_instance<mouse_click_parent>();
    set_savefile_var("open_portal_touched", 1);
    savegame();
}

// The glass leaves the item bar and the flag is set before the save, so both go into it together.
// The flag also precedes instance_create, because the picture's kind is registered against
// mirror_fixed.
void mend_mirror() {
    drop_item(Item::piece_of_glass);
    set_savefile_var("mirror_fixed", 1);
    savegame();
    sounds().play("snd_4_piece_of_glass");
    instance_create(1307, 443, "Mirror_glass_fix", "4_1_piece_of_glass_on_mirror");
    conversation({{"bt_1_using_piece_of_glass_on_mirror", Avatar::tavi_awake}});
}

// On an unmended mirror Tavi only speaks and keeps the picture. This is what guarantees that
// image_installed_on_mirror is not set here without mirror_fixed.
void hang_image_on_mirror() {
    if (!get_savefile_var("mirror_fixed")) return player_speak("bt_1_trying_to_use_image_on_broken_mirror");
    drop_item(Item::onieromantie_image);
    set_savefile_var("image_installed_on_mirror", 1);
    savegame();
    sounds().play("snd_4_placing_poster");
    instance_create(1310, 480, "Image_on_mirror", "4_1_oniromantie_image_mirror");
    conversation({{"bt_1_using_onieromantie_image_on_mirror", Avatar::tavi_awake}});
}

void room_4_1_tavi_start_room_conversation() {
    conversation({{"tavi_to_herself_backtracking_1_start_conversation_1", Avatar::tavi_awake}});
}

// The blackout takes it out of Tavi's reach for good.
struct BedroomThing : Thing {
    void step() override {
        // Tested each step, so it holds both when he leaves while the room is running and when a
        // game is continued afterwards. It comes before Thing::step so that the base already sees
        // the thing as inactive.
        if (oneiromancer_has_left()) active = false;
        Thing::step();
    }
};

struct BedroomRemark : RemarkThing<BedroomThing> {
    // The same class serves both remark tables; only this flag, passed at registration, tells them
    // apart.
    BedroomRemark(const Remark& row, bool has_icon) : RemarkThing(row) { mobile_disable = !has_icon; }
};

// The window.
struct go_to_4_1_2_mask : Kind<"go_to_4_1_2_mask", BedroomThing> {
    void create() override {
        BedroomThing::create();
        cursor_to_use = CursorKind::zoom;
    }
    void click() override { go_to_room("level_4_1", "level_4_1_2"); }
};

// The lamp flips light_switched_off, which the background and the controller read each step.
// Putting it out can be the last condition for the portal, and once the portal is open the lamp is
// dead, so the room stays dark.
struct room_4_1_lamp_mask : Kind<"4_1_lamp_mask", Thing> {
    void create() override {
        Thing::create();
        cursor_to_use = CursorKind::use;
    }
    void step() override {
        if (portal_is_open()) {
            instance_disable_collision_mask();
            active = false;
        }
        Thing::step();
    }
    void click() override {
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        // Covers a click that arrives after the portal has opened but before this lamp's next step
        // has deactivated it.
        if (portal_is_open()) return;
        // With the light on, light_is_off() is false and the flag becomes 1; with it off, the flag
        // goes back to 0. The spoken line below reads the flag after the flip, so turning the
        // light off picks "bt_1_turn_off_light".
        set_savefile_var("light_switched_off", !light_is_off());
        savegame();
        sounds().play("snd_4_lightswitch");
        player_speak(light_is_off() ? "bt_1_turn_off_light" : "bt_1_click_on_light_which_is_off");
    }
};

// Takes the clicks on the mirror until the Oneiromancer has gone, when the portal itself takes
// over. It goes inactive at the knock and is removed at portal_activated. That flag is checked in
// create for a continued game and in step for the moment it is set during play.
struct room_4_1_mirror_mask : Kind<"4_1_mirror_mask", Thing> {
    void create() override {
        Thing::create();
        highlight_black_mode = true;
        mobile_icon_depth = depth - 1201;
        remove_once("portal_activated");
    }
    void step() override {
        cursor_to_use = portal_is_open() ? CursorKind::use : CursorKind::look;
        if (get_savefile_var("open_portal_touched")) active = false;
        Thing::step();
        remove_once("portal_activated");
    }
    void click() override {
        // The item in hand decides first: glass mends, the picture is hung, anything else gets a
        // random refusal. Only empty hands look or knock.
        switch (selected_item()) {
            case Item::none: return portal_is_open() ? knock_on_mirror() : look_at_mirror();
            case Item::piece_of_glass: return mend_mirror();
            case Item::onieromantie_image: return hang_image_on_mirror();
            default: return get_use_sth_on_item_random();
        }
    }
};

// The two items the mirror needs. Their item values must match the cases in the mirror's click,
// which is where they are used up.
constexpr Taken taken_things[] = {
    {.kind = "4_1_oniromantie_image_wall",
     .item = Item::onieromantie_image,
     .flag = "image_taken",
     .says = "pickup_oniromantie_image"},
    {.kind = "4_1_piece_of_glass",
     .item = Item::piece_of_glass,
     .flag = "piece_of_glass_taken",
     .says = "bt_1_pickup_piece_of_glass"},
};

// Frame 0 is the dark room and frame 1 the lit one. Create calls step so that the first picture
// already agrees with the saved lamp.
struct level_4_1_bg : Kind<"level_4_1_bg"> {
    void create() override { step(); }
    void step() override { hold_frame(light_is_off() ? 0 : 1); }
};

// Asleep again, now that he has given up his secret.
struct room_4_1_cat_clock : Kind<"4_1_cat_clock"> {
    void create() override { hold_frame(0); }
};

// Handles the opening line, the portal's appearance and the end of the chapter. The booleans are
// not saved; they keep each stage from running twice in one visit.
struct level_4_1_controller : Kind<"level_4_1_controller"> {
    enum Alarm { opening_line_alarm, turn_from_window_alarm };

    bool portal_created = false;
    bool end_started = false;
    bool end_done = false;

    static bool back_from_window() { return previous_level_get() == "level_4_1_2"; }

    void create() override {
        // The blackout's background and the Oneiromancer look this controller up, so it has to
        // exist on every visit, not only after the knock.
        instance_create(off_stage, off_stage, "Globals", "4_1_blackout_controller");
        if (back_from_window()) the<player_parent>().move_to({1427, 725});
        set_alarm(turn_from_window_alarm, 1);
        // On the first visit input stays off until the opening line, 30 steps later. The flag is
        // saved here already, so later visits start with input on.
        if (get_savefile_var("room_start_dialog_played")) {
            enable_gui();
            enable_cursor();
        } else {
            disable_gui();
            disable_cursor();
            set_savefile_var("room_start_dialog_played", 1);
            savegame();
            set_alarm(opening_line_alarm, 30);
        }
    }

    void alarm(int number) override {
        if (number == opening_line_alarm) room_4_1_tavi_start_room_conversation();
        if (number == turn_from_window_alarm && back_from_window()) player_look_left();
    }

    void step() override {
        const bool mirror_ready = get_savefile_var("mirror_fixed") && get_savefile_var("image_installed_on_mirror");
        // The three preparations may be finished with the lamp first or last; the step after the
        // last one opens the portal. For example, with the mirror mended and the picture hung,
        // putting the lamp out sets its flag to 1 and this test passes. The flag portal_opened
        // must be set before the instance is created, since the portal's create calls remove_until
        // on it.
        if (!portal_created && mirror_ready && light_is_off() && !portal_is_open()) {
            set_savefile_var("portal_opened", 1);
            savegame();
            instance_create(portal_x, 479, "Portal", "4_1_portal");
            portal_created = true;
        }
        // The portal's click sets end_started and starts the fade; this waits for the fade to
        // finish. The chapter's completion is written to the global save before the room is left.
        if (end_started && !end_done && portal_is_open() && is_fade_in_done()) {
            set_savefile_global("level_4_done", 1);
            savegame_global();
            go_to_room("level_4_1", "end_of_ep");
            end_done = true;
        }
    }

    void room_end() override { part_system_destroy(room_particles()); }
};

// A shimmer round the mirror at first. It opens into an arch when the Oneiromancer has left.
struct room_4_1_portal : Kind<"4_1_portal", Thing> {
    static constexpr std::string_view shimmering = "spr_4_1_portal_start";
    static constexpr std::string_view opening = "spr_4_1_portal_opening";
    static constexpr std::string_view open = "spr_4_1_portal_idle";

    void create() override {
        Thing::create();
        cursor_to_use = CursorKind::use;
        // Above her head: once open, the portal stands over her wherever she waits before it.
        mobile_icon_offset_x_set(-85);
        mobile_icon_offset_y_set(-100);
        // In a game continued after he has left, the portal stands open at once, without playing
        // the opening again.
        if (get_savefile_var("portal_activated")) sprite_play(open);
        remove_until("portal_opened");
    }
    void step() override {
        active = oneiromancer_has_left();
        // The test for the shimmering sprite makes the opening start once: from the next step on
        // another sprite is shown. When that clip ends, animation_end moves on to the idle one,
        // and the ends of the other clips change nothing.
        if (get_savefile_var("portal_activated") && shows(shimmering)) start_sprite(*this, opening);
        Thing::step();
    }
    void animation_end() override {
        if (shows(opening)) start_sprite(*this, open);
    }
    // Only starts the ending. The controller changes the room once the fade is done.
    void click() override {
        disable_gui();
        disable_cursor();
        fade_in_start();
        the<level_4_1_controller>().end_started = true;
    }
};

}  // namespace

void register_bedroom_revisited(Content& content) {
    content.add<level_4_1_controller>();
    content.add<level_4_1_bg>("spr_level_4_1_bg");
    content.add<go_to_4_1_2_mask>("spr_area");
    content.add<room_4_1_lamp_mask>("spr_area");
    content.add<room_4_1_mirror_mask>("spr_area");
    add_taken_things(content, taken_things);
    // The starting sprite has to be the shimmering one, because the portal's step opens it only
    // from there.
    content.add<room_4_1_portal>(room_4_1_portal::shimmering);
    for (const Remark& remark : remarks) content.add_row<BedroomRemark>(remark.kind, "spr_area", remark, true);
    for (const Remark& remark : remarks_without_icon) {
        content.add_row<BedroomRemark>(remark.kind, "spr_area", remark, false);
    }

    // These kinds and flags are the ones that mend_mirror and hang_image_on_mirror use, so a name
    // changed here must be changed there too.
    content.add_row<EarnedPicture>("4_1_piece_of_glass_on_mirror", "spr_4_1_piece_of_glass_on_mirror", "mirror_fixed");
    content.add_row<EarnedPicture>("4_1_oniromantie_image_mirror", "spr_4_1_oniromantie_image_mirror",
                                   "image_installed_on_mirror");
    content.add<room_4_1_cat_clock>("spr_1_0_cat_clock");
    content.add_row("4_1_cat_glass_closed", "spr_1_0_cat_glass_opened");
    content.add_row<WindowDust>("4_1_window_dust_fx", {}, 100);
}

}  // namespace vm
