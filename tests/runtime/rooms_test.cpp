/*
 * Checks how a room's name gives its level, type and mode, which entities a room start makes, and
 * what a change of room saves, drops or keeps. Most tests begin in a room with savefile slot 1,
 * change to rooms added beforehand, and then read the globals, the savefile variables and the
 * files written for the slot. The last two take a room's file away and expect the game to stop
 * with a message.
 */
#include "runtime_test.h"

namespace vm {
namespace {

using Rooms = RuntimeTest;
using Names = std::vector<std::string>;

TEST_F(Rooms, ANameGivesLevelTypeAndMode) {
    using enum RoomType;
    using enum LevelMode;
    // A third number makes a first person room, as in level_1_0_2. Numbers outside 1 to 17 and
    // names with one number, such as level_1, give no level. Level 12 has rooms of both modes, so
    // the mode cannot be told from the level alone.
    const struct {
        std::string_view room;
        LevelIndex index;
        RoomType type;
        LevelMode mode;
    } cases[] = {
        {"level_1_0", "1", normal, awake},         {"level_1_0_2", "1", first_person, awake},
        {"level_2_0", "2", normal, dream},         {"level_3_0", "3", globe, dream},
        {"level_3_0_1", "3", first_person, dream}, {"level_4_0", "4", normal, awake},
        {"level_5_8", "5", spiral, dream},         {"level_12_1_1", "12", first_person, awake},
        {"level_12_3", "12", normal, dream},       {"level_17_0", "17", normal, dream},
        {"level_18_0", "unknown", normal, dream},  {"level_0_0", "unknown", normal, dream},
        {"level_1", "unknown", normal, dream},     {"cutscene_1_0", "cs1", cutscene, dream},
        {"cutscene_2_0", "cs2", cutscene, dream},  {"prologue", "prologue", normal, dream},
        {"menu", "unknown", normal, dream},
    };
    boot();
    for (const auto& [room, index, type, mode] : cases) {
        SCOPED_TRACE(room);
        // The index and the mode come from this saved name, while the type comes from the name
        // passed in.
        set_savefile_global("current_level", room);
        EXPECT_EQ(get_current_level_index(), index);
        EXPECT_EQ(room_type_of(room), type);
        EXPECT_EQ(get_level_mode(), mode);
    }

    globals().g_override_room_mode = awake;
    // The saved name is still menu, a dream by itself, so awake can come only from the override.
    EXPECT_EQ(get_level_mode(), awake);
}

TEST_F(Rooms, TheManagerMakesARoomsEntitiesInOrder) {
    const Names standard{"inventory",
                         "diary_controller",
                         "hint_timer_calculator",
                         "mouse_cursor_controller",
                         "steam_screenshot_controller",
                         "steam_achievements_controller",
                         "ads_cta_controller",
                         "rating_request_controller",
                         "mobile_achievement_controller"};
    const struct {
        std::string room;
        Names input;
        Names own;
    } cases[] = {
        {"level_3_0",
         {"globe_movement_mouse_controller", "normal_movement_mouse_controller"},
         {"level_3_0_controller", "level_3_music_controller"}},
        {"level_3_0_1", {"create_riddle_go_back_gui", "riddle_mouse_controller"}, {"level_3_music_controller"}},
        {"level_3_2", {"normal_movement_mouse_controller"}, {"level_3_music_controller"}},
        {"cutscene_2_0", {}, {}},
    };
    add_stand_in("level_3_0_controller");
    add_stand_in("level_3_music_controller");
    for (const auto& [room, input, own] : cases) {
        begin_in({.name = room});
        // Comparing whole lists also checks the order: the GUI, the common mouse controller, the
        // room's input, the standard entities and the level's own. A cutscene gets neither input
        // nor own ones.
        Names expected{"create_gui", "mouse_controller_parent"};
        for (const Names& part : {input, standard, own}) expected.insert(expected.end(), part.begin(), part.end());
        EXPECT_EQ(calls, expected) << room;
    }
}

TEST_F(Rooms, AChangeReloadsTheLevelMapOnlyAcrossLevels) {
    add_gameplay_room({.name = "level_1_1"});
    add_gameplay_room({.name = "level_2_0"});
    begin_in();
    set_savefile_var("kite_taken", 1);  // not saved
    savefile_inventory_vars()[0] = Item::kite;
    globals().g_selected_item = Item::kite;
    globals().g_first_person_view = true;

    // Both rooms belong to level 1, so the unsaved 1 stays in memory, while the selected item and
    // the first person view are dropped.
    go_to_room("level_1_0", "level_1_1");
    frames();
    EXPECT_EQ(room_name(), "level_1_1");
    EXPECT_EQ(get_savefile_var("kite_taken"), 1);
    EXPECT_EQ(globals().g_selected_item, Item::none);
    EXPECT_FALSE(globals().g_first_person_view);
    EXPECT_EQ(map_load_encrypted("1/global.dat")->at("current_level"), "level_1_1");

    go_to_room("level_1_1", "level_2_0");
    // Going to another level empties the inventory too.
    EXPECT_EQ(savefile_inventory_vars(), empty_inventory);
    go_to_room("level_2_0", "level_1_0");
    // Coming back reads level 1 from its file again. The kite was never saved there, so the value
    // is 0.
    EXPECT_EQ(get_savefile_var("kite_taken"), 0);
}

TEST_F(Rooms, TheBackButtonLeavesACloseUpWithTheItemStillHeld) {
    // The close-up needs this entity for the way back; it stands off stage because the button is
    // drawn by the GUI.
    add_gameplay_room({.name = "level_1_0_2", .objects = point("exit_riddle", off_stage, off_stage)});
    begin_in();
    go_to_room("level_1_0", "level_1_0_2");
    frames(2);
    globals().g_selected_item = Item::window_key;
    const Point button{110, 658};

    globals().g_gui_enabled = false;
    // With the GUI off the same tap must do nothing, which shows that the button and not the place
    // reacts.
    tap(button);
    EXPECT_EQ(room_name(), "level_1_0_2");

    globals().g_gui_enabled = true;
    tap(button);
    EXPECT_EQ(room_name(), "level_1_0");
    // An ordinary change between rooms of a level drops the item, but leaving a close-up must not,
    // or she could not use it on what she saw there.
    EXPECT_EQ(globals().g_selected_item, Item::window_key);
    const ValueMap saved = *map_load_encrypted("1/global.dat");
    EXPECT_EQ(saved.at("previous_level"), "level_1_0_2");
    EXPECT_EQ(saved.at("current_level"), "level_1_0");
}

TEST_F(Rooms, ASlowFadeKeepsInputOffUntilTheNextRoom) {
    add_gameplay_room({.name = "level_1_1"});
    begin_in();
    // The change is asked for again in each step, so a second fade or a restarted one would show
    // in the counts below.
    spawn().on_step = [] { go_to_room_with_slow_fade_in("level_1_0", "level_1_1"); };

    frames(100);
    EXPECT_EQ(room_name(), "level_1_0");
    EXPECT_EQ(instance_number<fade_in>(), 1);
    // Both must be off, as either one alone would make the condition true.
    EXPECT_FALSE(globals().g_gui_enabled || globals().g_cursor_enabled);

    // The fade takes 100 frames, and the room changes in frame 101.
    frames();
    EXPECT_EQ(room_name(), "level_1_1");
    EXPECT_TRUE(globals().g_gui_enabled && globals().g_cursor_enabled);
}

// What the game stopped with; empty when it went on.
std::string fatal_message(const std::function<void()>& run) {
    try {
        // Only FatalError becomes text; another exception passes on and fails the test.
        run();
    } catch (const FatalError& error) {
        return error.what();
    }
    return "";
}

TEST_F(Rooms, AMissingRoomIsFatalBeforeItsNameIsSaved) {
    begin_in();
    // Both functions must check the file before they save, or the slot would name a room that
    // cannot be entered. The saved name is unchanged after the first failure, so the second starts
    // from the same state.
    for (const auto change : {&go_to_room, &go_to_room_with_loader}) {
        EXPECT_PRED_FORMAT2(testing::IsSubstring, "The data file rooms/level_1_9.tmx is missing",
                            fatal_message([&] { change("level_1_0", "level_1_9"); }));
        EXPECT_EQ(map_load_encrypted("1/global.dat")->at("current_level"), "level_1_0");
    }
}

TEST_F(Rooms, EveryRoomMustBeThereAtStartUp) {
    struct DiskWithoutARoom : Disk {
        bool exists(const std::string& path) override {
            // Hides one file by the end of its path, whatever folder the data is in, and leaves
            // other paths to the real disk.
            return !path.ends_with("data/rooms/level_2_0.tmx") && Disk::exists(path);
        }
    };
    // Put in place before booting, because the check is part of the start.
    disk = std::make_shared<DiskWithoutARoom>();
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "The data file rooms/level_2_0.tmx is missing",
                        fatal_message([&] { boot(); }));
}

}  // namespace
}  // namespace vm
