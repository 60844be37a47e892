/*
 * Checks the functions that work on the entity in whose name they are called: waits, triggers,
 * moves, destruction, stepped changes and animation. Many of them are meant to be called again and
 * again and answer true at some point, so answers makes a row of calls and writes each result as a
 * digit. Tests of movement and animation run real frames instead, with the calls made in step
 * callbacks or through run_as.
 */
#include "runtime_test.h"

namespace vm {
namespace {

class Operations : public RuntimeTest {
protected:
    Operations() { begin_in(); }

    // The answers to that many calls as the entity, such as "0011".
    static std::string answers(Entity& caller, int count, const std::function<bool()>& call) {
        // No frame runs between the calls, so the expected strings count calls, not frames.
        std::string result;
        run_as(caller, [&] {
            while (std::ssize(result) < count) result += call() ? '1' : '0';
        });
        return result;
    }
};

TEST_F(Operations, WaitsCountCallsByEntityAndName) {
    actor& first = spawn();
    actor& second = spawn();
    // A wait of 4 answers true from its fourth call on. The first entity has made two calls and
    // stands at 2, which the second entity's five calls leave alone.
    EXPECT_EQ(answers(first, 2, [] { return wait(4, "door"); }), "00");
    EXPECT_EQ(answers(second, 5, [] { return wait(4, "door"); }), "00011");
    EXPECT_EQ(answers(first, 4, [] { return wait(3); }), "0011");
    // These are calls 3, 4 and 5 under that name. The 99 has no effect, since the count already
    // runs with its length of 4.
    EXPECT_EQ(answers(first, 3, [] { return wait(99, "door"); }), "011") << "the first count goes on";

    run_as(first, [] {
        EXPECT_TRUE(wait(0, "at once"));
        // A wait that ends at once does not become the current state.
        EXPECT_EQ(wait_get_state(), "door");
        wait_reset("door");
    });
    // After the reset the name takes a new length, here 2.
    EXPECT_EQ(answers(first, 2, [] { return wait(2, "door"); }), "01");
}

TEST_F(Operations, ATriggerFiresOnceUntilItIsReset) {
    actor& caller = spawn();
    EXPECT_EQ(answers(caller, 3, [] { return trigger_once("bell"); }), "100");
    // A new entity has its own memory of the same name, so the bell fires for it as well.
    EXPECT_EQ(answers(spawn(), 1, [] { return trigger_once("bell"); }), "1");
    run_as(caller, [] { trigger_reset("bell"); });
    EXPECT_EQ(answers(caller, 2, [] { return trigger_once("bell"); }), "10");
}

TEST_F(Operations, AMoveLandsExactlyAndStays) {
    actor& walker = spawn(-351, 7);
    actor& flier = spawn(0, 0);
    std::string arrivals;
    walker.on_step = [&] { arrivals += move_go_to_x(-361, 4) ? '1' : '0'; };
    flier.on_step = [] { move_go_to_cords(9.3, -12.4, 5); };

    frames(2);
    EXPECT_EQ(walker.position(), (Point{-359, 7}));
    // The target is 15.5 away in the direction (0.6, -0.8), so two steps of 5 lead to (6, -8). The
    // fourth step covers the last 0.5.
    EXPECT_NEAR(point_distance(flier.position(), {6, -8}), 0, epsilon);
    frames(3);
    // The walker goes -355, -359 and then the remaining 2 to -361. It answers true in the step
    // that lands and in the later ones, without moving on.
    EXPECT_EQ(arrivals, "00111");
    EXPECT_EQ(walker.position(), (Point{-361, 7}));
    EXPECT_EQ(flier.position(), (Point{9.3, -12.4}));
}

TEST_F(Operations, AKindIsMeasuredOnItsFirstEntityAndMovedAsAWhole) {
    actor& first = spawn(98, 0);
    actor& second = spawn(500, 40);
    // The first actor is 2 away, within one step of 4, so the answer is true. The second takes the
    // same x although it was 400 away, and keeps its own y.
    EXPECT_TRUE(move_go_to_x(100, 4, "actor"));
    EXPECT_EQ(first.position(), (Point{100, 0}));
    EXPECT_EQ(second.position(), (Point{100, 40}));
    EXPECT_FALSE(move_go_to_x(100, 4, "wall_parent"));
}

TEST_F(Operations, DestroyingReachesJustTheTarget) {
    actor& caller = spawn();
    const Handle<actor> other = spawn();
    spawn();
    spawn();
    // Four actors exist by now, so the single creation makes none and gives null.
    EXPECT_EQ(instance_create_layer_single<actor>(0, 0, "Things"), nullptr);

    run_as(caller, [&] {
        // An empty handle, a kind other than actor and, below, a handle whose entity is already
        // gone must all leave the other actors alone.
        destroy_instance(Handle<>());
        destroy_instance<wall_parent>();
        EXPECT_EQ(instance_number<actor>(), 4);
        destroy_instance(other);
        destroy_instance(other);
        EXPECT_EQ(instance_number<actor>(), 3);
        EXPECT_TRUE(caller.exists());
        // Without an argument the caller itself goes, and this shows at once, not at the end of
        // the step.
        destroy_instance();
        EXPECT_FALSE(caller.exists());
    });
    destroy_instance<actor>();
    EXPECT_NE(instance_create_depth_single<actor>(0, 0, 5), nullptr);
}

TEST_F(Operations, SteppedChangesReportTheirEndOneCallLater) {
    actor& caller = spawn();
    caller.set_scale(0.5);
    // The scale goes 0.5, 0.8 and then 1, cut from 1.1; the third call finds it there and reports.
    // The fade needs ten calls of 0.1 and reports in the eleventh.
    EXPECT_EQ(answers(caller, 3, [] { return instance_set_scale(1, 0.3); }), "001");
    EXPECT_EQ(caller.image_yscale, 1);
    EXPECT_EQ(answers(caller, 11, [] { return image_alpha_out(0.1); }), "00000000001");
    EXPECT_EQ(answers(caller, 4, [] { return move_rotate_to_angle_clockwise(10); }), "0001");

    caller.set_scale(0);
    // The comma makes each call take one step and then answer with the check. The scale ends at 4,
    // two steps of 2, and is not cut back to 3.
    EXPECT_EQ(answers(caller, 3, [] { return image_explode(3, 2), image_explode_done_check(); }), "001");
    EXPECT_EQ(caller.image_yscale, 4);
}

TEST_F(Operations, EachEdgeDetectorSeesItsOwnChange) {
    const double speeds[] = {2, 0, 3, -1, -2, 0};
    // The first speed of 2 is not reported as a start. Going from 3 to -1 ends the move right and
    // starts the move left in the same call.
    const std::pair<bool (*)(), std::string_view> cases[] = {
        {move_moving_right_start_event, "001000"},
        {move_moving_right_end_event, "010100"},
        {move_moving_left_start_event, "000100"},
        {move_moving_left_end_event, "000001"},
    };
    actor& caller = spawn();
    for (const auto& [detector, expected] : cases) {
        std::string seen;
        for (const double speed : speeds) {
            caller.set_hspeed(speed);
            seen += answers(caller, 1, detector);
        }
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(Operations, PlayingWhatAlreadyPlaysDoesNotRestartIt) {
    actor& tavi = spawn();
    run_as(tavi, [] {
        sprite_play("spr_player_wheelchair");
        skeleton_play("move");
    });
    frames(5);
    run_as(tavi, [&] {
        skeleton_stop();
        sprite_play("spr_player_wheelchair");
        // Playing the sprite it already shows leaves the stopped animation stopped; skeleton_play
        // sets it going again from frame 5.
        EXPECT_EQ(tavi.image_speed, 0);
        skeleton_play("move");
        EXPECT_EQ(tavi.image_index, 5);
        EXPECT_EQ(tavi.image_speed, 1);

        EXPECT_FALSE(skeleton_end_event("move"));
        skeleton_play("idle");
        // Putting idle on its last frame ends idle alone; asking for move still gives false.
        skeleton_frame_set_last_still("idle");
        EXPECT_TRUE(skeleton_end_event("idle"));
        EXPECT_FALSE(skeleton_end_event("move"));
        skeleton_end_set_state("move", 4);
        EXPECT_EQ(skeleton_state_get(), 4);
    });
}

TEST_F(Operations, APersistedStateLivesInTheLevelFile) {
    actor& door = spawn();
    run_as(door, [] {
        skeleton_state_persist("door_state");
        skeleton_state_set(2);
    });
    // No frame or save call comes between, so setting the state has itself written the file.
    EXPECT_EQ(map_load_encrypted("1/level1.dat")->at("door_state"), 2);
    set_savefile_var("door_state", 5);
    // The state is read through the savefile variable, so a change made there shows up in the
    // entity.
    EXPECT_EQ(skeleton_state_get(door), 5);
}

}  // namespace
}  // namespace vm
