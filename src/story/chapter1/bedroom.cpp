// Tavi's bedroom, where chapter 1 begins and from which the kite carries her off.

#include "story/chapter1/chapter1.h"

namespace vm {
namespace {

// Things that Tavi only comments on.
constexpr Remark remarks[] = {
    {"1_0_drawer_top_mask", "1_0_drawer_top_click", "click_on_closet_drawer_top"},
    {"1_0_wardrobe_mask", "1_0_wardrobe_click", "click_on_wardrobe"},
    {"1_0_mirror_mask", "1_0_mirror_click", "click_on_mirror", "anything_on_mirror"},
    {"1_0_top_shelf_mask", "1_0_top_shelf_click", "click_on_books_top_shelf"},
    {"1_0_bottom_shelf_mask", "1_0_bottom_shelf_click", "click_on_books_bottom_shelf"},
    {"1_0_blocks_mask", "1_0_blocks_click", "click_on_toy_blocks"},
    {"1_0_1_wall_painting", "1_0_1_wall_painting_click", "click_on_wall_picture"},
    {"1_0_1_drawing_two", "1_0_1_drawing_two_click", "click_on_drawing_2"},
    {"1_0_1_drawing_three", "1_0_1_drawing_three_click", "click_on_drawing_3"},
    {{}, "1_0_1_drawing_one_click", "click_on_drawing_1", "anything_on_drawing_1"},
    {{}, "1_0_drawer_middle_click", "click_on_closet_drawer_middle"},
    {{}, "1_0_drawer_bottom_click", "click_on_closet_drawer_bottom"},
    {{}, "1_0_middle_shelf_click", "click_on_books_middle_shelf"},
    {{}, "1_0_ball_click", "click_on_toy_ball"},
};

// The lamp's state lives in the savefile, not in the lamp. The kite and the background read it
// from here in each step, so the lamp need not tell them of a change.
bool light_is_on() { return get_savefile_var("light_switched_on") == 1; }

// The three lines are queued between init and play, and are spoken in the order in which they are
// added.
void room_1_0_tavi_to_herself_start_conversation() {
    conversation_init();
    conversation_add("Tavi_to_herself_start_conversation_1", Avatar::tavi_awake);
    conversation_add("Tavi_to_herself_start_conversation_2", Avatar::tavi_awake);
    conversation_add("Tavi_to_herself_start_conversation_3", Avatar::tavi_awake);
    conversation_play();
}

struct room_1_0_lamp_mask : Kind<"1_0_lamp_mask", FirstRoomThing> {
    void create() override {
        FirstRoomThing::create();
        cursor_to_use = CursorKind::use;
    }
    void click() override {
        // With an item in hand the press gets a remark, and the light stays as it was.
        if (selected_item() != Item::none) return player_speak("anything_on_light");
        // Stores the opposite of the present state, so one press lights the lamp and the next puts
        // it out.
        set_savefile_var("light_switched_on", !light_is_on());
        savegame();
        sounds().play("snd_1_lightswitch");
    }
};

// It lies on top of the wardrobe, where only the lamp's light finds it.
constexpr Taken kite{.item = Item::kite, .flag = "kite_taken", .says = "pickup_kite"};

// Darkness has to be handled in three places: step() makes the kite inactive and transparent,
// draw() skips it, and ignores_presses() turns presses away. Dropping one of them would leave the
// unlit kite partly present.
struct room_1_0_kite : Kind<"1_0_kite", TakenThing<>> {
    room_1_0_kite() : Kind(kite) {}
    void step() override {
        // Set before the base step, so that it already runs with this step's light.
        active = light_is_on();
        image_alpha = active ? 1 : 0;
        Thing::step();
    }
    void draw() override {
        if (light_is_on()) Thing::draw();
    }
    // The flag comes from the row given to the constructor, here "kite_taken". A press counts only
    // while the lamp is on and the kite has not been taken.
    bool ignores_presses() const override { return get_savefile_var(taken.flag) || !light_is_on(); }
};

constexpr Taken water_jug{.item = Item::water_jug, .flag = "water_jug_taken"};

struct room_1_0_water_jug : Kind<"1_0_water_jug", TakenThing<FirstRoomThing>> {
    room_1_0_water_jug() : Kind(water_jug) {}
    void create() override {
        TakenThing::create();
        // Comes after the base create(), so that nothing set there can replace it.
        tutorial_stage = 2;
    }
};

// Unlike the other pickups here, the diary puts no item in the inventory: taking it just sets
// "diary_taken". The flag is tested both on entering the room and on a press, so it cannot be
// taken twice.
struct room_1_0_diary : Kind<"1_0_diary", Thing> {
    void create() override {
        Thing::create();
        cursor_to_use = CursorKind::take;
        remove_once("diary_taken");
    }
    bool ignores_presses() const override { return get_savefile_var("diary_taken") == 1; }
    void click() override {
        // A press with an item selected ends here, and the diary stays where it is.
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        set_savefile_var("diary_taken", 1);
        savegame();
        destroy_instance("1_0_diary");
        player_speak("click_on_her_diary");
    }
};

// Pickups with no behaviour of their own. A row is enough, as add_taken_things() registers them
// without a struct.
constexpr Taken taken_things[] = {
    // Its icon on the bed below the rings, low enough to stay under her chin and left of the diary.
    {.kind = "1_0_dream_catcher",
     .item = Item::dream_catcher_broken,
     .flag = "dream_catcher_taken",
     .says = "pickup_dream_catcher",
     .icon_offset = {-10, -73}},
};

// Has its own struct for the sake of mobile_disable_item(), which is why its row in the remarks
// has an empty kind.
struct room_1_0_1_drawing_one : Kind<"1_0_1_drawing_one", Thing> {
    void create() override {
        Thing::create();
        mobile_disable_item();
    }
    // The row is looked up by this name, so the two spellings must stay the same.
    void click() override { say_remark(remarks, "1_0_1_drawing_one_click"); }
};

// The door to the kitchen.
struct go_to_1_1_mask : Kind<"go_to_1_1_mask", FirstRoomThing> {
    void create() override {
        FirstRoomThing::create();
        cursor_to_use = CursorKind::go;
        tutorial_stage = 3;
    }
    void click() override {
        sounds().play("snd_1_door");
        go_to_room("level_1_0", "level_1_1");  // the kitchen notes that she came in
    }
};

// The window.
struct go_to_1_0_2_mask : Kind<"go_to_1_0_2_mask", FirstRoomThing> {
    void create() override {
        FirstRoomThing::create();
        cursor_to_use = CursorKind::zoom;
    }
    void click() override { go_to_room("level_1_0", "level_1_0_2"); }
};

struct level_1_0_bg : Kind<"level_1_0_bg"> {
    void create() override { hold_frame(0); }
    // Frame 1 is the lit room and frame 0 the dark one. Polling in each step makes a press on the
    // lamp show without a link between the two.
    void step() override { image_index = light_is_on() ? 1 : 0; }
};

// The planets that rose in the window close-up stay in the sky, and are seen from the room too.
struct room_1_0_window_planets : Kind<"1_0_window_planets"> {
    void create() override {
        if (!get_savefile_var("planets_cutscene_done")) destroy();
    }
};

// Flies to and fro between two bounds. Between them neither test holds and the speed stays as it
// is. Going left from 1250, which is not yet below the bound, it reaches 1248 and turns back at 2
// a step.
struct room_1_0_butterfly_start : Kind<"1_0_butterfly_start"> {
    void create() override { set_hspeed(-2); }
    void step() override {
        if (x > 1450) set_hspeed(-2);
        if (x < 1250) set_hspeed(2);
    }
};

struct room_1_0_crickets : Kind<"1_0_crickets"> {
    void step() override {
        // Once the riddle is cracked, the crickets are no longer asked for.
        if (riddle_is_cracked()) return;
        // The flag is read in each step, so unlocking the window changes the sound without a new
        // visit.
        audio_effect_mask(get_savefile_var("window_unlocked") ? "snd_1_crickets" : "snd_1_crickets_low");
    }
};

struct room_1_0_clock : Kind<"1_0_clock"> {
    void step() override {
        audio_effect_mask("snd_1_clock");
        // Must follow the mask call, so that the stop has the last word in a step after the kite
        // has been used.
        if (get_savefile_var("kite_used")) sound_stop("snd_1_clock");
    }
};

// The kite lifts her out of her chair and through the window.
struct player_flyoff : Kind<"player_flyoff"> {
    void create() override { skeleton_play("flyoff2"); }
    // The end of the flight starts the fade that level_1_0_controller::step() waits for before it
    // leaves the room.
    void animation_end() override {
        skeleton_frame_set_last_still("flyoff2");
        fade_in_start();
    }
};

// Directs the room. create() sets up either normal play or the flight, alarm() opens the first
// conversation, and step() watches for the two things that follow later: the end of the chapter
// and the offer of the tutorial.
struct level_1_0_controller : Kind<"level_1_0_controller"> {
    void create() override {
        // "none" marks a slot with no level recorded yet, and a level already stored is left
        // alone.
        if (current_level_get() == "none") {
            set_savefile_global("current_level", "level_1_0");
            savegame_global();
        }
        place_tavi();
        // With the kite used, the room is shown just for the flight: the player is hidden, and
        // player_flyoff is made in her place.
        if (get_savefile_var("kite_used")) {
            disable_gui();
            disable_cursor();
            player_hide();
            instance_create<player_flyoff>(1280, 725, "Player");
        } else {
            enable_gui();
            enable_cursor();
        }
        // Has to come after the branch above, which turns the GUI and the cursor on; here both go
        // off again until the conversation.
        if (!get_savefile_var("room_start_dialog_played")) {
            disable_gui();
            disable_cursor();
            set_alarm(0, 60);
        }
        instance_create(off_stage, off_stage, "Globals", "1_0_cat_clock_hint_controller");
        instance_create(off_stage, off_stage, "Globals", "how_to_play_controller");
    }

    // Puts her beside the way she came in by. From the kitchen she stands at 210, from the window
    // at 1427 and looking left. After any other level she keeps the position she already has.
    static void place_tavi() {
        auto& tavi = the<player_parent>();
        if (previous_level_get() == "level_1_1") tavi.move_to({210, 725});
        if (previous_level_get() == "level_1_0_2") {
            tavi.move_to({1427, 725});
            player_look_left();
        }
    }

    void alarm(int) override {
        room_1_0_tavi_to_herself_start_conversation();
        enable_cursor();
        // Set when the conversation starts, not when it ends. A game closed during the wait before
        // it will play it on the next visit.
        set_savefile_var("room_start_dialog_played", 1);
        savegame();
    }

    void step() override {
        if (get_savefile_var("kite_used") && is_fade_in_done()) {
            // Saved again with the hand-over, as every chapter's end is: the kite's own save of it may have been
            // cut off, or a new game cut off half-way may have left an old chapter under a fresh slot.
            save_chapter_1_done();
            // The finished chapter is saved first, as the lines from here on replace the savefile
            // it was played in.
            clear_savefile("cs1");
            create_and_load_savefile();
            // Returning here keeps the tutorial check below from running on the new savefile.
            return go_to_room_with_loader("level_1_0", "cutscene_1_0");
        }
        // The dialogue flag is already set while the opening conversation runs, so
        // conversation_check() is needed too, or the offer would come up over it.
        if (!get_savefile_global("how_to_play_offered") && get_savefile_var("room_start_dialog_played") &&
            !conversation_check()) {
            offer_tutorial();
            // Kept in the slot's global map, so that clearing the chapter's own savefile does not
            // bring the offer back. Without it the offer would be repeated in each step.
            savefile_global_set("how_to_play_offered", 1);
            savegame_global();
        }
    }

    void room_end() override { part_system_destroy(room_particles()); }
};

}  // namespace

void register_bedroom(Content& content) {
    content.add<level_1_0_controller>();
    content.add<level_1_0_bg>("spr_level_1_0_bg");
    content.add<room_1_0_lamp_mask>("spr_area");
    content.add<room_1_0_kite>("spr_1_0_kite");
    content.add<room_1_0_water_jug>("spr_1_0_water_jug");
    content.add<room_1_0_diary>("spr_1_0_diary");
    add_taken_things<FirstRoomThing>(content, taken_things);
    content.add<room_1_0_1_drawing_one>("spr_area");
    content.add<go_to_1_1_mask>("spr_area");
    content.add<go_to_1_0_2_mask>("spr_area");
    for (const Remark& remark : remarks) {
        // A row with an empty kind has no name to register under. 1_0_1_drawing_one, for one, is
        // added above as a struct and finds its row through say_remark().
        if (!remark.kind.empty()) content.add_row<RemarkThing<FirstRoomThing>>(remark.kind, "spr_area", remark);
    }

    content.add_row<WindowDust>("1_0_window_dust_fx", {}, 1000);
    content.add<room_1_0_window_planets>("spr_1_0_window_planets");
    content.add<room_1_0_butterfly_start>("spr_1_0_butterfly_start");
    content.add<room_1_0_crickets>("spr_area");
    content.add<room_1_0_clock>("spr_area");
    content.add<player_flyoff>("spr_player_flyoff");
}

}  // namespace vm
