/*
 * Runs drive scripts in small rooms and checks both what they do to the game and what they report
 * when they fail. Steps that should succeed mostly go through play(), which throws and so ends the
 * test. Expected failures go through failure_of(), which turns the error into text to compare. A
 * room must be entered before failure_of() is called, since it does not start the game.
 */
#include "drive/clearance.h"
#include "drive/script.h"
#include "support/small_rooms.h"

namespace vm {
namespace {

struct Drive : SmallRooms {
    // Empty when the script passes.
    std::string failure_of(std::string_view script) {
        try {
            drive::run_script(*this, script, folder() + "/main.drive");
            return {};
        } catch (const FatalError& error) {
            // The message begins with the script's full path. Cutting the folder and its slash
            // leaves "main.drive:1: ...", the same in every scratch folder. Other kinds of
            // exception pass through and fail the test.
            return std::string(error.what()).substr(folder().size() + 1);
        }
    }
};

TEST_F(Drive, UseWalksToAThingBeyondTheScreenAndSelectsOnceSheHasStopped) {
    // The thing is 1,800 to the right of her, more than a screen's width of 1,366.
    walking_room(wheelchair, point("test_thing", 2100, 600), "items=1,2");
    // Walking back to 200 makes the second use cross the room again. It names no item, so the jug
    // from the first use must no longer be held.
    play("use test_thing with 2\nwalk 200\nexpect field player_parent x 200 30\nuse test_thing");
    EXPECT_EQ(thing().clicks, (std::vector{Item::water_jug, Item::none}));
}

TEST_F(Drive, UseTurnsThePlanetAndPressesInACloseUp) {
    planet_room("items=2");
    // The angle must end more than 5 from 0, which shows that the planet itself was turned to
    // bring the thing to her.
    play("use test_thing with 2\nexpect not field 3_0_globe angle 0 5");
    EXPECT_EQ(thing().clicks, std::vector{Item::water_jug});

    // The new room has a new thing with an empty list, so one click is expected again, not two.
    close_up_room(point("test_thing", 700, 400), "items=2");
    play("use test_thing with 2");
    EXPECT_EQ(thing().clicks, std::vector{Item::water_jug});
}

TEST_F(Drive, ReadTapsThroughAWholeConversation) {
    walking_room();
    conversation({{"random_text_1", Avatar::mother}, {"random_text_2", Avatar::tavi_awake}});
    // Before `read`, only the first line shows and the controls are held. Afterwards they are
    // free, so one `read` must have gone through both lines.
    play("until shows random_text_1\nexpect not shows random_text_2\nexpect not free\nread\nexpect free");
}

TEST_F(Drive, RestartKeepsOnlyWhatWasSaved) {
    walking_room(girl, {}, "settings.language=1 global.erasers_count=2");
    // This changes the value in memory without saving it. After the restart, loading brings back
    // the 2 that the start had put on the disk.
    set_savefile_global("erasers_count", 5);
    play("restart\nexpect room splash\nexpect not logged inventory: initialized");
    create_and_load_savefile();
    play("expect global erasers_count 2");
}

TEST_F(Drive, ACutStopsTheChangeItNamesAndEveryOneAfter) {
    struct Case {
        std::string_view cut;
        int kite, erasers, diary;  // what reaches the disk
    };
    // The changes come in the order kite, erasers, diary, and the first and last go to level1.dat.
    // So `cut 1/global.dat` stops the second change and loses the diary too, though that is in
    // another file. `cut 1/level1.dat 2` stops only the third.
    for (const auto& [cut, kite, erasers, diary] :
         {Case{"cut any 1", 0, 0, 0}, Case{"cut any 2", 1, 0, 0}, Case{"cut 1/global.dat", 1, 0, 0},
          Case{"cut 1/level1.dat 2", 1, 7, 0}, Case{"cut any 1\ncut none", 1, 7, 1}}) {
        SCOPED_TRACE(cut);
        walking_room();
        // Given after the room has started, so that what the start writes is not counted.
        play(cut);
        // If this counted as a change, `cut any 2` would lose the kite as well.
        clear_savefile("6");  // there is no such file, so nothing changes
        savefile_set("kite_taken", 1);
        savefile_global_set("erasers_count", 7);
        savefile_set("diary_taken", 1);
        // Drops what is in memory, so the values expected below can only come from the disk.
        play("restart");
        create_and_load_savefile();
        play(fmt::format("expect level kite_taken {}\nexpect global erasers_count {}\nexpect level diary_taken {}",
                         kite, erasers, diary));
    }
}

TEST_F(Drive, EachConditionHoldsAndFails) {
    walking_room(girl, point("test_thing", 400, 600), "items=1,2 kite_taken=1");
    play("use test_thing\nselect 2");
    player_speak("random_text_1");
    // In each pair the left condition holds and the right one fails in the same state. The pairs
    // also fix the finer rules: the order of items counts, a kind includes those derived from it,
    // and a tolerance includes its end. The thing is at 400, so 403 is met within 3 but not within
    // 2.
    const std::pair<std::string_view, std::string_view> true_and_false[] = {
        {"room level_1_9", "room splash"},
        {"level kite_taken 1", "level diary_taken 1"},
        {"global current_level level_1_9", "global level_reached 2"},
        {"settings current_savefile 1", "settings current_savefile 2"},
        {"items 1,2", "items 2,1"},
        {"items 1,2", "items none"},
        {"held 2", "held -1"},
        {"exists parent_item", "exists player_wheelchair"},
        {"count items 8", "count items 7"},
        {"field test_thing x 403 3", "field test_thing x 403 2"},
        {"field test_thing visible 1", "field player_wheelchair visible 1"},
        {"shows random_text_1", "shows random_text_2"},
        {"playing snd_click", "playing snd_wheelchair"},
        {"logged Using item id: 2", "logged Using item id: 1"},
        {"icon test_thing", "icon items"},
        {"sprite test_thing spr_go_back_icon", "sprite test_thing spr_items"},
        {"free", "ended"},
    };
    for (const auto& [holds, fails] : true_and_false) {
        EXPECT_EQ(failure_of(fmt::format("expect {}\nexpect not {}", holds, fails)), "");
        // Each line gets a run of its own, because the first failure ends a script.
        for (const std::string& line : {fmt::format("expect {}", fails), fmt::format("expect not {}", holds)}) {
            // "found" shows that the condition was understood and judged false, and not rejected
            // for its wording.
            EXPECT_TRUE(failure_of(line).starts_with(fmt::format("main.drive:1: {}: found ", line))) << line;
        }
    }
}

TEST_F(Drive, AnIconIsClearOnlyBesideItsThingAndOffHerHead) {
    walking_room(girl, point("test_thing", 700, 500));
    play("walk 600\nuntil icon test_thing\nframes 10");
    // The game keeps its icons clear, so the checker's faults are made by moving the icon by hand between frames.
    const auto icon_at = [&](Point offset) { the<mobile_interact_icon>().move_to(thing().position() + offset); };
    const auto fault = [&] { return failure_of("expect icon test_thing clear"); };
    // Its offsets put it on its thing, and the game steps it aside.
    EXPECT_EQ(fault(), "");
    // A disc a little larger than the icon.
    icon_at({0, 0});
    EXPECT_TRUE(fault().starts_with("main.drive:1: expect icon test_thing clear: found its icon over 3")) << fault();
    // The same height above the thing that the next test gives its icons, and clear of both the
    // thing and her head.
    icon_at({0, -90});
    EXPECT_EQ(fault(), "");
    icon_at(drive::tavi_head().centre() - thing().position());
    // The message must name her head alone: the icon is now away from its thing, so no share of
    // that may be reported.
    EXPECT_TRUE(fault().ends_with("% of her head") && fault().find("of it") == std::string::npos) << fault();
    thing().active = false;
    // Without an icon, `clear` is simply false, so the negated form passes.
    play("frames 1\nexpect not icon test_thing clear");
    EXPECT_TRUE(failure_of("expect icon test_thing bright").starts_with("main.drive:1: ")) << "an unknown word";
}

TEST_F(Drive, AnIconNearerAnotherThingThanItsOwnOrOverAnotherIconIsNotClear) {
    walking_room(girl, point("test_thing", 700, 500) + point("test_thing", 900, 500));
    play("walk 800\nuntil icon test_thing\nframes 10");
    // The game keeps each icon nearest its own thing and off the others, so the checker's faults are made by moving
    // them by hand: each icon that far across from its thing.
    const auto icons_at = [&](double first_x, double second_x) {
        // Both are of one kind, so thing() tells them apart: it returns the one at 700, which
        // takes first_x.
        for (Entity* entity : instances_of("test_thing")) {
            auto& each = static_cast<test_thing&>(*entity);
            each.interact_icon_inst.get()->move_to(each.position() +
                                                   Point{&each == &thing() ? first_x : second_x, -90});
        }
    };
    const std::string fault = "main.drive:1: expect icon test_thing clear: found its icon ";
    icons_at(0, 0);
    EXPECT_EQ(failure_of("expect icon test_thing clear"), "");
    // Beside the other one, which is of the same kind.
    icons_at(120, 0);
    // The first icon is at 820, which is 120 across from its own thing at 700 but only 80 from the
    // one at 900.
    EXPECT_EQ(failure_of("expect icon test_thing clear"), fault + "nearer another test_thing than its own");
    // Each nearer its own thing, but the two one over the other.
    icons_at(75, -75);
    // The icons are at 775 and 825, each 75 across from its own thing and 125 from the other, but
    // only 50 apart.
    EXPECT_TRUE(
        failure_of("expect icon test_thing clear").starts_with(fault + "overlaps another test_thing's icon by "))
        << failure_of("expect icon test_thing clear");
}

TEST_F(Drive, AnUnknownNameFailsAlsoAfterNot) {
    walking_room();
    // Each condition has one word that the game does not know, in each place where a name can
    // stand.
    for (const char* condition :
         {"nonesuch", "room nonesuch", "level nonesuch 1", "global nonesuch 1", "settings nonesuch 1", "held nonesuch",
          "items 1,nonesuch", "exists nonesuch", "count nonesuch 0", "field nonesuch x 0", "field items nonesuch 0",
          "shows nonesuch", "playing nonesuch", "icon nonesuch", "sprite items nonesuch", "free nonesuch"}) {
        // Under `not`, a misspelt name taken for a false condition would let the script pass
        // unnoticed.
        for (const char* command : {"expect", "expect not", "until not"}) {
            const std::string failure = failure_of(fmt::format("{} {}", command, condition));
            EXPECT_TRUE(failure.starts_with("main.drive:1: ")) << command << ' ' << condition;
            // The failure must be about the name, so it may not report a value as if the condition
            // had been judged.
            EXPECT_EQ(failure.find("found"), std::string::npos) << failure;
        }
    }
}

TEST_F(Drive, ACommandThatCannotBeCarriedOutFails) {
    // The wall runs from the top of the room to the floor between her and the thing, so neither
    // `use test_thing` nor `walk 900` can arrive. Only item 1 is owned, which leaves `select 2`
    // nothing to select.
    walking_room(girl, area("wall_parent", {600, 0, 700, floor_y}) + point("test_thing", 2100, 600), "items=1");
    for (const char* line :
         {"nonesuch", "key nonesuch", "press nonesuch", "use nonesuch", "tap 1", "frames 1 2", "include nonesuch.drive",
          "start nonesuch", "select 2", "press test_thing", "press items 9", "use test_thing", "walk 900", "read",
          "until held 1", "start level_1_9 nonesuch=1"}) {
        // One room serves for the whole list, as a failed line ends its script but not the game.
        EXPECT_TRUE(failure_of(line).starts_with(fmt::format("main.drive:1: {}: ", line))) << line;
    }
}

TEST_F(Drive, AFailureNamesTheIncludedScriptAndItsLineAndEndsTheRun) {
    walking_room(girl, {}, "items=1");
    write_file("parts/inner.drive", "# a comment\n\nexpect held 1  # another\n");
    // Comments and blank lines count towards the line number, and the comment after the command is
    // left out of the message.
    EXPECT_EQ(failure_of("frames 1\ninclude parts/inner.drive\nselect 1"),
              "parts/inner.drive:3: expect held 1: found -1");
    // Still nothing is held, so `select 1`, which follows the include, was not run.
    play("expect held -1");
}

}  // namespace
}  // namespace vm
