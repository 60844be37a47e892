/*
 * Checks how she moves: to a tapped point, over a step, off a drop and around the planet. The
 * first tests run for both bodies, on foot and in the wheelchair, and the rest fix speeds, sounds
 * and states frame by frame. The mouse_click mark links them, since it stands for a walk in
 * progress and its going tells that the walk is over.
 */
#include "support/small_rooms.h"

namespace vm {
namespace {

struct EitherBody : SmallRooms, testing::WithParamInterface<std::string_view> {
    // Waits up to 200 frames for the mark to go. A failed ASSERT leaves only this helper, so the
    // calling test still runs on after it.
    void go_to(double x) {
        tap_in_room({x, 500});
        ASSERT_TRUE(until([] { return !mouse_click_check(); }, 200));
        frames();
    }
};
INSTANTIATE_TEST_SUITE_P(, EitherBody, testing::Values("player_normal", "player_wheelchair"),
                         [](const auto& body) { return std::string(body.param); });

TEST_P(EitherBody, GoesToATapFacesItAndLetsGoOfTheHeldItem) {
    walking_room(GetParam(), {}, "items=2");
    for (const double x : {900.0, 500.0}) {
        // Taken before she sets off: 1 for the walk to the right, -1 for the one back to the left.
        const double way = sign(x - tavi().x);
        play("select 2\nexpect held 2");
        go_to(x);
        EXPECT_NEAR(tavi().x, x, 13);
        EXPECT_EQ(tavi().y, floor_y + 1);
        EXPECT_EQ(tavi().image_xscale, way * tavi().scale);
        EXPECT_EQ(tavi().animation(), "idle");
        play("expect held -1");
    }
    const double stood = tavi().x;
    // Four pixels is too near to be worth a step, so she must not move at all.
    go_to(stood + 4);
    EXPECT_EQ(tavi().x, stood);
}

TEST_P(EitherBody, ClimbsAStepAndStopsAtAWall) {
    const double step_top = floor_y - 44;
    // The first rise is 44 high and can be climbed. The second, from x 900, is 46 high and has to
    // stop her like a wall.
    walking_room(GetParam(), area("wall_parent", {500, step_top, 1200, floor_y}) +
                                 area("wall_parent", {900, step_top - 46, 1200, step_top}));
    go_to(1100);
    EXPECT_EQ(tavi().y, step_top + 1);
    EXPECT_NEAR(tavi().bbox().right, 900, 1);

    go_to(300);
    EXPECT_NEAR(tavi().x, 300, 13);
    EXPECT_EQ(tavi().y, floor_y + 1);
}

using Walking = SmallRooms;

TEST_F(Walking, TheWheelchairGathersSpeedAndItsWheelsTurn) {
    walking_room(wheelchair);
    tap({1000, 500});
    for (const double speed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}) {
        EXPECT_EQ(tavi().hspeed(), speed);
        frames();
    }
    // The speeds add up to 45 while rising from 1 to 9, and two more frames at 9 make 63. The
    // wheel turns back by half of that distance.
    EXPECT_EQ(tavi().skeleton.bone("wheelchair4").angle, -63 / 2.0);
    play("expect playing snd_wheelchair\nuntil not exists mouse_click\nexpect not playing snd_wheelchair");
}

TEST_F(Walking, HerStepsAreHeardFromTheSixteenth) {
    walking_room();
    set_current_steps_sound(steps_grass);
    // Counting the frame of the tap itself, 15 frames pass in silence and the sound starts with
    // the next.
    play(R"(tap 1000 500
            frames 14
            expect field player_parent x 435
            expect not playing snd_steps_grass
            frames 1
            expect playing snd_steps_grass
            until not exists mouse_click
            expect not playing snd_steps_grass)");
}

TEST_F(Walking, ALongDropEndsInALandingAndSheWalksOn) {
    walking_room();
    player_set_y(200);
    play("until field player_parent state 3");
    frames();
    EXPECT_EQ(tavi().vspeed(), 13);
    // She lands in state 10 and returns to state 0 one below the floor line, as after any walk
    // here, and must then accept a new walk.
    play(R"(until field player_parent state 10
            frames 2
            expect playing snd_tavi_touching_floor
            until field player_parent state 0
            expect field player_parent y 701
            walk 600)");
}

TEST_F(Walking, ATapMakesNoMarkWhileSomethingElseHasIt) {
    walking_room();
    play("tap 800 199\nexpect not exists mouse_click");
    const std::function<void()> obstacles[] = {disable_gui, disable_cursor, [] { set_cursor_state(cursor_waiting); }};
    for (const auto& obstacle : obstacles) {
        obstacle();
        play("tap 800 500\nexpect not exists mouse_click");
        // These two calls undo whichever obstacle was set. The tap after them proves that the
        // obstacle, and not the place, kept the mark away.
        enable_gui();
        set_cursor_state(cursor_walking_too);
        play("tap 800 500\nexpect count mouse_click 1");
        // Clears the mark, since the next pass expects to find none.
        player_stop();
    }
}

TEST_F(Walking, OnThePlanetTheTappedPointComesToHer) {
    planet_room();
    // Here the globe turns and she stays at x 683. The taps at 900 and 466 are both 217 from her,
    // so the second turn brings the angle back to about 0.
    play("tap 900 650\nframes 10\nexpect field 3_0_globe angle 6");
    EXPECT_EQ(tavi().animation(), "move");
    play(R"(until not exists mouse_click_globe
            expect field 3_0_globe angle 21 1
            tap 466 650
            until not exists mouse_click_globe
            frames 5
            expect field 3_0_globe angle 0 1
            expect field player_parent x 683)");
    EXPECT_EQ(tavi().animation(), "idle");
}

}  // namespace
}  // namespace vm
