// The cemetery on the anniversary. Tavi and Mum speak of Dad at last, and Tavi brings him a candle and a rose.
//
// The candle and the rose are not saved as they are taken and given. The item bar lives in the same map as their
// flags, so a game that is left in between finds both back where they were.

#include "story/chapter4/chapter4.h"

namespace vm {
namespace {

// Shared by the four neighbours' headstones as their answer to any item used on them.
constexpr std::string_view not_for_neighbours = "using_anything_on_bg_headstones";

constexpr Remark remarks[] = {
    {"4_0_statue_mask", "4_0_statue_click", "click_on_cemetery_angle_statue"},
    {"4_0_headstone_far_left", "4_0_headstone_far_left_click", "click_on_far_left_bg_headstone", not_for_neighbours},
    {"4_0_headstone_close_left", "4_0_headstone_close_left_click", "click_on_close_left_bg_headstone",
     not_for_neighbours},
    {"4_0_headstone_close_right", "4_0_headstone_close_right_click", "click_on_close_right_bg_headstone",
     not_for_neighbours},
    {"4_0_headstone_far_right", "4_0_headstone_far_right_click", "click_on_far_right_bg_headstone", not_for_neighbours},
    {{}, "4_0_bench_click", "click_on_cemetery_bench", "using_anything_on_cemetery_bench"},
};

// What stands back from the path is seen from further off.
constexpr double landmark_distance = 200;
constexpr double headstone_distance = 250;

// What Tavi brings to the grave: where she finds it, and where it lies once given.
struct Offering {
    // The row for taking it. Its item is also what the headstone's click compares with the
    // selected item.
    Taken found;
    // Flag set once it lies on the grave. It is separate from found.flag, which only says that
    // Tavi has picked it up.
    std::string_view added;
    std::string_view on_giving;
    // Kind of the picture on the grave, created by give and registered at the end of this file
    // against the added flag.
    std::string_view on_grave;
    Point at;
    std::string_view layer;
};

constexpr Offering candle{
    .found = {.kind = "4_0_bag", .item = Item::candle, .flag = "candle_taken", .says = "pickup_candle"},
    .added = "candle_added",
    .on_giving = "use_candle_on_fathers_headstone",
    .on_grave = "4_0_candle",
    .at = {410, 693},
    .layer = "Background_items"};
constexpr Offering flower{.found = {.kind = "4_0_flower_up",
                                    .item = Item::flower,
                                    .flag = "flower_taken",
                                    .says = "pickup_flower",
                                    .icon_offset = {25, -65}},
                          .added = "flower_added",
                          .on_giving = "use_flower_on_fathers_headstone",
                          .on_grave = "4_0_flower_flat",
                          .at = {359, 712},
                          .layer = "Rose"};

// Goes through conversation, so the controller can wait with conversation_check until she has
// finished.
void tavi_says(std::string key) { conversation({{std::move(key), Avatar::tavi_awake}}); }

// With just one gift on the grave, Tavi's line names the one that is there and the one still
// lacking. With neither, she speaks the general line.
void look_at_fathers_headstone() {
    const bool candle_given = get_savefile_var(candle.added) == 1;
    const bool flower_given = get_savefile_var(flower.added) == 1;
    if (flower_given && !candle_given) return tavi_says("click_on_fathers_headstone_with_flower_no_candle");
    if (candle_given && !flower_given) return tavi_says("click_on_fathers_headstone_with_candle_no_flower");
    tavi_says("click_on_fathers_headstone_before_any_action");
}

// The flag is set before the picture is created, because the picture's kind is registered against
// that flag. Dropping the item means the same gift cannot be given twice. There is no save here;
// the controller's ending makes one.
void give(const Offering& offering) {
    set_savefile_var(offering.added, 1);
    drop_item(offering.found.item);
    tavi_says(std::string(offering.on_giving));
    instance_create(offering.at.x, offering.at.y, offering.layer, offering.on_grave);
}

// Taken as a row is, but not saved, as the head of this file says.
struct UnsavedTake : TakenThing<> {
    using TakenThing::TakenThing;

    // An item in hand is refused first. Destroying comes last because it removes this very object,
    // whose row the lines above still read.
    void click() override {
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        set_savefile_var(taken.flag, 1);
        pickup_item(taken.item);
        player_speak(taken.says);
        destroy_instance(taken.kind);
    }
};

void room_4_0_end_dialog() { tavi_says("end_cemetery_tavi_to_herself_dialog_1"); }

struct room_4_0_father_headstone_mask : Kind<"4_0_father_headstone_mask", Thing> {
    void click() override {
        // The two offerings are constexpr, which is what lets their items serve as case labels. A
        // new offering needs its own case here.
        switch (selected_item()) {
            case Item::none: return look_at_fathers_headstone();
            case candle.found.item: return give(candle);
            case flower.found.item: return give(flower);
            default: return get_use_sth_on_item_random();
        }
    }
};

struct room_4_0_tavis_mother : Kind<"4_0_tavis_mother", Thing> {
    void create() override {
        Thing::create();
        cursor_to_use = CursorKind::talk;
        mobile_icon_offset_y_set(-55);
        highlight_enabled = false;
    }
    // Any item in hand gets one fixed answer instead of the random refusal used elsewhere in this
    // room. The long conversation plays once; mother_spoken_to then switches her to the single
    // looping line.
    void click() override {
        if (selected_item() != Item::none) return player_speak("anything_on_cemetery_mother");
        if (get_savefile_var("mother_spoken_to")) {
            return conversation({{"mother_to_tavi_cemetery_after_conversation_loop", Avatar::mother}});
        }
        conversation({{"tavi_to_mother_cemetery_conversation_1", Avatar::tavi_awake},
                      {"mother_to_tavi_cemetery_conversation_2", Avatar::mother},
                      {"tavi_to_mother_cemetery_conversation_3", Avatar::tavi_awake},
                      {"mother_to_tavi_cemetery_conversation_4", Avatar::mother}});
        set_savefile_var("mother_spoken_to", 1);
        savegame();
    }
};

struct room_4_0_tree_hole_mask : Kind<"4_0_tree_hole_mask", Thing> {
    void create() override {
        Thing::create();
        // Set after the base create, so that nothing done there can replace the wider reach.
        interact_distance = landmark_distance;
    }
    void click() override {
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        tavi_says("click_on_cemetery_tree_hole");
    }
};

// The angel, or a neighbour's headstone.
struct Monument : RemarkThing<> {
    using RemarkThing::RemarkThing;

    void create() override {
        RemarkThing::create();
        // The statue can be used from 200 and the headstones from 250. One class serves both, so
        // the kind's name decides.
        interact_distance = is("4_0_statue_mask") ? landmark_distance : headstone_distance;
    }
};

// Runs the ending in three stages across steps: the closing line, the fade, the change of room.
// Each boolean marks a stage as begun, so it is not started again in the next step.
struct level_4_0_controller : Kind<"level_4_0_controller"> {
    enum Alarm { opening_line_alarm, face_grave_alarm };

    bool end_line_started = false;
    bool fade_started = false;
    bool room_changed = false;

    void create() override {
        // The ending saves cemetery_done before the fade, so a game left during the fade comes
        // back here and goes straight on to the bedroom.
        if (get_savefile_var("cemetery_done")) go_to_room("level_4_0", "level_4_1");
        // On the first visit input is off for the 30 steps before the opening line.
        // start_dialog_played is only set when that line begins, so leaving earlier plays it
        // again.
        if (get_savefile_var("start_dialog_played")) {
            enable_gui();
            enable_cursor();
        } else {
            set_alarm(opening_line_alarm, 30);
            disable_gui();
            disable_cursor();
        }
        set_alarm(face_grave_alarm, 1);
    }

    void alarm(int number) override {
        // Fires one step after every entry and returns early. What follows the block belongs to
        // the opening line, the only other alarm; a third one would need its own test.
        if (number == face_grave_alarm) {
            // Her everyday smile stays at home.
            with("player_wheelchair", [](Entity& tavi) { tavi.skeleton.set_attachment("mouth", "flat"); });
            return player_look_left();
        }
        tavi_says("start_cemetery_tavi_to_herself_dialog_1");
        set_savefile_var("start_dialog_played", 1);
        savegame();
    }

    void step() override {
        // Set each step, so the light appears as soon as the candle is given.
        layer_named("Candlelight").visible = get_savefile_var("candle_added") == 1;
        const bool both_given = get_savefile_var("flower_added") && get_savefile_var("candle_added");
        // The second gift sets its flag while Tavi is still speaking about it, so the closing line
        // waits for that conversation to end. If the rose comes first, both_given stays false
        // until the candle follows.
        if (both_given && !end_line_started && !conversation_check()) {
            room_4_0_end_dialog();
            destroy_instance<text>();
            mouse_disable();
            end_line_started = true;
        }
        // This is tested in the same step that starts the closing line, so it relies on
        // conversation_check reporting the new conversation at once. Otherwise the fade would
        // begin over her words. The save here also writes the gifts' flags, which were set without
        // one.
        if (end_line_started && !conversation_check() && !fade_started) {
            disable_gui();
            set_savefile_var("cemetery_done", 1);
            savegame();
            fade_in_start();
            fade_started = true;
        }
        // Waits for the fade to finish, so the change of room is not seen.
        if (fade_started && is_fade_in_done() && !room_changed) {
            go_to_room("level_4_0", "level_4_1");
            room_changed = true;
        }
    }
};

}  // namespace

void register_cemetery(Content& content) {
    content.add<level_4_0_controller>();
    content.add<room_4_0_father_headstone_mask>("spr_area");
    for (const Offering& offering : {candle, flower}) {
        // The sprite's name is built from the kind: "4_0_bag" gives "spr_4_0_bag". A new offering
        // needs a sprite named that way.
        content.add_row<UnsavedTake>(offering.found.kind, fmt::format("spr_{}", offering.found.kind), offering.found);
    }
    content.add<room_4_0_tavis_mother>("spr_4_0_tavis_mother");
    content.add<room_4_0_tree_hole_mask>("spr_area");
    for (const Remark& remark : remarks) {
        // A row with an empty kind names no object to register; the bench's row is one.
        if (!remark.kind.empty()) content.add_row<Monument>(remark.kind, "spr_area", remark);
    }

    // Registered with the same flags that give sets, so picture and flag stay paired.
    content.add_row<EarnedPicture>(candle.on_grave, "spr_4_0_candle", candle.added);
    content.add_row<EarnedPicture>(flower.on_grave, "spr_4_0_flower_flat", flower.added);
    content.add_row<AmbientSound>("4_0_clock", "spr_area", "snd_4_clock");
    content.add_row<AmbientSound>("4_0_crickets", "spr_area", "snd_4_crickets");
}

}  // namespace vm
