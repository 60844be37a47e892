#include "story/chapter5/chapter5.h"

#include "support/game_test.h"

namespace vm {
namespace {

// The chapter has no room yet, so two inert areas in an empty one stand in for its spot.
struct Chapter5 : GameTest {
    Chapter5() {
        add_room({.name = "level_5_0",
                  .objects = area("wall_parent", {0, 724, 1366, 768}) + point("player_wheelchair", 400, 725) +
                             point("stop_mouse_middlegrund", 0, 0) + point("stop_mouse_middlegrund", 0, 0) +
                             point("object_manager", off_stage, off_stage),
                  .creation_code = "at_each_room_start"});
    }

    // Runs the script as one of the two areas, without a real tap.
    void click_spot() { run_as(the("stop_mouse_middlegrund"), room_5_0_1_spot); }
};

TEST_F(Chapter5, TheSpotGivesItsPieceOnceAndSavesIt) {
    play("start level_5_0");
    click_spot();
    play("expect shows pickup_owl_puzzle\nexpect count stop_mouse_middlegrund 1");

    // Loading and clicking again must still leave a single item 40.
    loadgame();
    click_spot();
    play("expect level puzzle_taken 1\nexpect items 40\nexpect count stop_mouse_middlegrund 1");
}

TEST_F(Chapter5, TheSpotGivesNothingWhileTheBranchIsOff) {
    // Only this test sets branch_switched_on to 0; both areas must then remain.
    play("start level_5_0 branch_switched_on=0");
    click_spot();
    play("expect level puzzle_taken 0\nexpect items none\nexpect count stop_mouse_middlegrund 2");
}

}  // namespace
}  // namespace vm
