/*
 * Checks the saves on a disk that works: what a new slot holds, what a restart brings back, and
 * how levels, slots and versions are kept apart. Most tests set values through the game's own save
 * functions, then start again or change rooms, so that the values they read have come from the
 * files and not from memory. Functions such as savefile_set store a change at once, while
 * set_savefile_var and direct changes to a map wait for a later save, and several tests rest on
 * that difference.
 */
#include <ctime>

#include "runtime/saves/values.h"
#include "runtime_test.h"

namespace vm {
namespace {

using Saves = RuntimeTest;

TEST_F(Saves, ANewSlotHoldsEveryDefaultFile) {
    boot();
    choose_slot(2);
    const std::pair<std::string_view, std::size_t> key_counts[] = {
        {"settings.dat", 13}, {"2/global.dat", 75},  {"2/level1.dat", 38}, {"2/levelcs1.dat", 1}, {"2/level2.dat", 50},
        {"2/level3.dat", 40}, {"2/levelcs2.dat", 1}, {"2/level4.dat", 19}, {"2/level5.dat", 5},
    };
    // The numbers of keys are fixed here, so a key added to a default map or dropped from it has
    // to be entered in this table as well.
    for (const auto& [file, keys] : key_counts) EXPECT_EQ(map_load_encrypted(file).value().size(), keys) << file;

    // Starting one slot must leave the others alone, without so much as a folder.
    EXPECT_FALSE(file_exists("1"));
    EXPECT_EQ(get_savefile_var("dreamcatcher_left_ring_state"), 10);
    EXPECT_EQ(savefile_inventory_vars(), empty_inventory);
}

// A save in the last state of a puzzle's table is whole, and one state further on is not: the range beside each key's
// default follows the count that the room's table is checked against.
TEST_F(Saves, EachKeyHoldsItsDefaultAndEveryStateOfItsPuzzle) {
    begin_in();
    // The defaults have to pass the check that loaded files go through, or a fresh save would be
    // taken for a damaged one at the next start.
    EXPECT_EQ(unusable_value(settings_file, default_settings_map()), std::nullopt);
    EXPECT_EQ(unusable_value(global_file_name, default_global_map()), std::nullopt);
    for (const LevelIndex index : saved_levels) {
        EXPECT_EQ(unusable_value("level.dat", default_level_map(index)), std::nullopt) << index;
    }

    const struct {
        LevelIndex level;  // none for the global map
        std::string_view key;
        int states;
        // The lowest state allowed. It is 0 unless a row says otherwise, as the planet's does with
        // -1.
        int least = 0;
    } puzzles[] = {
        {"1", "dreamcatcher_big_ring_state", face_ring_states},
        {"1", "dreamcatcher_bottom_ring_state", face_ring_states},
        {"1", "dreamcatcher_left_ring_state", side_ring_states},
        {"1", "dreamcatcher_right_ring_state", side_ring_states},
        {"2", "star_four_state", star_states},
        {"2", "reel_one_left_content", shelf_loads},
        {"2", "reel_four_right_state", shelf_positions},
        {"3", "onieromantie_awaken_planet_state", planet_states, -1},
        {{}, "how_to_play_stage", tutorial_stages},
    };
    for (const auto& [level, key, states, least] : puzzles) {
        ValueMap map = level.empty() ? default_global_map() : default_level_map(level);
        const std::string_view file = level.empty() ? global_file_name : "level.dat";
        // Changes the one key in the same map at each call and leaves the others at their
        // defaults, so the answer depends on that key alone.
        const auto with = [&](int value) {
            map.insert_or_assign(std::string(key), value);
            return unusable_value(file, map);
        };
        // The range runs from `least` to `states` - 1, and both ends are tried from inside and
        // outside. For the planet, -1 passes and -2 does not.
        EXPECT_EQ(with(least), std::nullopt) << key;
        EXPECT_EQ(with(states - 1), std::nullopt) << key;
        EXPECT_NE(with(states), std::nullopt) << key;
        EXPECT_NE(with(least - 1), std::nullopt) << key;
    }
}

TEST_F(Saves, WhatWasSavedSurvivesARestart) {
    begin_in();
    savefile_inventory_vars()[1] = Item::kettle;
    savefile_set("kettle_taken", 1);
    savefile_global_set("how_to_play_stage", 3);
    // Changes memory only, and has to come after the last save of the level, which would otherwise
    // take it along.
    set_savefile_var("kite_taken", 1);

    boot();
    game().enter("menu");
    EXPECT_EQ(savefile_inventory_vars()[1], Item::kettle);
    EXPECT_EQ(get_savefile_var("kettle_taken"), 1);
    EXPECT_EQ(get_savefile_global("how_to_play_stage"), 3);
    EXPECT_EQ(get_savefile_var("kite_taken"), 0);

    // Setting a value that is already there has to be no work at all, so the log must stay empty.
    system.log_lines.clear();
    savefile_set("kettle_taken", 1);
    savefile_global_set("how_to_play_stage", 3);
    EXPECT_TRUE(system.log_lines.empty());
}

TEST_F(Saves, AHandOverStartsTheNextLevelAfreshAndKeepsTheRest) {
    add_gameplay_room({.name = "level_2_0"});
    begin_in({.name = "level_3_0"});
    savefile_inventory_vars()[0] = Item::vine;
    savefile_set("raven_gone", 1);
    // Leaves level 3 with the raven gone and the vine in its bar, which is what must be missing
    // when the player comes back.
    go_to_room("level_3_0", "level_2_0");
    savefile_inventory_vars()[0] = Item::bucket;
    savefile_set("moon_talked_to", 1);
    savefile_global_set("level_2_done", 1);
    set_savefile_global("erasers_count", 9);  // not saved

    clear_savefile("3");
    // Loads the slot anew, which sorts the saved from the unsaved: level_2_done comes back as 1,
    // while erasers_count drops from 9 to its default of 0.
    create_and_load_savefile();
    EXPECT_EQ(get_savefile_var("moon_talked_to"), 1);
    EXPECT_EQ(savefile_inventory_vars()[0], Item::bucket);
    EXPECT_EQ(get_savefile_global("level_2_done"), 1);
    EXPECT_EQ(get_savefile_global("erasers_count"), 0);

    go_to_room("level_2_0", "level_3_0");
    EXPECT_EQ(*savefile_vars_level("3"), default_level_map("3"));
    EXPECT_EQ(savefile_inventory_vars(), empty_inventory);
}

TEST_F(Saves, RoomsWithoutALevelMapOnlyWarn) {
    begin_in();
    savefile_inventory_vars()[0] = Item::kite;
    // The bar was changed directly, so it needs this save to reach level 1's file.
    savegame();
    go_to_room("level_1_0", "level_2_0");
    // Comes by way of level 2, whose bar is empty, so the kite found afterwards cannot simply be
    // left over from the room before.
    go_to_room("level_2_0", "test_room");
    EXPECT_EQ(savefile_inventory_vars()[0], Item::kite) << "the test room borrows level 1's items";

    savefile_set("kite_taken", 1);
    EXPECT_TRUE(get_savefile_var("kite_taken").is_nothing());
    // The test itself calls only the first of these by name; the other two warn from within
    // savefile_set.
    for (const char* operation : {"get_savefile_var", "set_savefile_var", "savegame_ext"}) {
        EXPECT_TRUE(logged(fmt::format("WARNING - case not matched for {}", operation)));
    }
    // Borrowing level 1's items must not mean writing to its file.
    EXPECT_EQ(map_load_encrypted("1/level1.dat")->at("kite_taken"), 0);
}

TEST_F(Saves, NoSlotAndClearingAnUnknownLevelAreFatal) {
    boot();
    game().enter("menu");
    // The menu is entered without a slot, so there is no folder that these two could work on.
    EXPECT_THROW(savegame_global(), FatalError);
    EXPECT_THROW(create_and_load_savefile(), FatalError);

    choose_slot(1);
    // A number is taken quietly, but the name of a room is not a level to clear.
    EXPECT_NO_THROW(clear_savefile("17"));
    EXPECT_THROW(clear_savefile("test_room"), FatalError);
}

TEST_F(Saves, TheDeveloperWipeLeavesAFreshFirstSlot) {
    boot();
    // Slot 3 is chosen last, so finding slot 1 chosen afterwards is the work of the wipe.
    for (const int slot : {1, 3}) {
        choose_slot(slot);
        savefile_set("kite_taken", 1);
    }
    set_savefile_settings("rating_given", 1);
    savegame_settings();

    dev_clear_all_saves();
    EXPECT_EQ(chosen_slot(), 1);
    EXPECT_EQ(get_savefile_settings("rating_given"), 0);
    EXPECT_EQ(get_savefile_var("kite_taken"), 0);
    EXPECT_TRUE(Disk().list(Files::join(folder(), "3")).empty());
}

TEST_F(Saves, AnUpgradeAddsNewKeysAndKeepsEachSlotsOwnProgress) {
    begin_in({.name = "level_2_0"});
    savefile_inventory_vars()[0] = Item::balloon;
    savefile_set("bridge_fixed", 1);
    // Makes the saves look like those of another version: two keys that the defaults have are
    // taken out, and one that they lack is put in. The savefile_set for the global map also stores
    // the key's removal.
    savefile_vars_global().erase("next_hint_timer");
    savefile_global_set("retired_key", 1);
    savefile_vars_settings().erase("rating_given");
    set_savefile_settings("music_level", 0.3);

    settings_savefile_version_upgrade_tool();
    savefile_version_upgrade_tool();

    boot();
    game().enter("menu");
    EXPECT_EQ(get_savefile_settings("rating_given"), 0);
    EXPECT_EQ(get_savefile_settings("music_level"), 0.3);
    EXPECT_EQ(get_savefile_global("next_hint_timer"), 150);
    EXPECT_TRUE(get_savefile_global("retired_key").is_nothing());
    EXPECT_EQ(get_savefile_var("bridge_fixed"), 1);
    EXPECT_EQ(savefile_inventory_vars()[0], Item::balloon);
    // Slot 1 stands in level_2_0, so level_1_0 here shows that slot 2 was not given slot 1's
    // progress.
    EXPECT_EQ(map_load_encrypted("2/global.dat")->at("current_level"), "level_1_0");
}

TEST_F(Saves, ASlotsTimePadsOnlyTheClock) {
    // Months count from 0 and years from 1900, so 2 and 127 mean March 2027. With -1 mktime works
    // out daylight saving itself, and the hour comes back as 9 in the time zone of the machine.
    std::tm local{.tm_min = 7, .tm_hour = 9, .tm_mday = 5, .tm_mon = 2, .tm_year = 127, .tm_isdst = -1};
    EXPECT_EQ(get_datetime_in_readable_format(static_cast<double>(std::mktime(&local))), "5/3/2027 09:07");
}

}  // namespace
}  // namespace vm
