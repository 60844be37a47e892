/*
 * Checks what a pause stops, what it spares and what comes back afterwards. Two kinds of pauser
 * are made here, and a test switches their shown flag and runs frames. The steps counted by a
 * plain actor then tell when the world froze and when it went on. The last test compares the
 * frozen picture's pixels.
 */
#include "runtime_test.h"

namespace vm {
namespace {

// Holds a repeating pause while it is shown.
struct close_up : Kind<"close_up", pause_obj_parent> {
    bool shown = false;

    void create() override {
        pause_init();
        // The inventory goes on existing during the pause, while diary_controller, which is not
        // named here, does not.
        pause_add_dont_pause_object("inventory");
        pause_id = kind();
    }
    void step() override {
        if (shown) game_pause();
    }
};

// Holds a one-shot pause while it is shown.
struct book : Kind<"book", pause_obj_parent> {
    bool shown = false;

    void create() override { pause_init(); }
    // The resume is called in every step while the book is hidden, so it also runs when nothing
    // has been paused.
    void step() override { shown ? game_pause_real() : game_resume(); }
    void draw_gui() override { pause_draw_background(0, 0); }
};

class Pause : public RuntimeTest {
protected:
    // The kinds are added before begin_in boots the game, so that spawn can make them.
    Pause() {
        content.add<close_up>();
        content.add<book>();
    }
};

TEST_F(Pause, AOneShotPauseFreezesAtOnceAndSilencesEffects) {
    begin_in();
    book& pauser = spawn<book>();
    const actor& world = spawn();
    sounds().register_sound("steps", "snd_hard_steps", "global effect");
    sounds().register_sound("tune", "snd_hard_steps", "global music");
    sound_play_looped("steps");
    sound_play_looped("tune");
    globals().g_first_person_view = true;

    pauser.shown = true;
    frames(5);
    // The world gets no step at all: the pause takes hold in the frame that asks for it.
    EXPECT_EQ(world.steps, 0);
    EXPECT_TRUE(pause_check_if_any_paused());
    EXPECT_TRUE(camera_initialised());
    EXPECT_FALSE(sounds().is_playing("steps"));
    EXPECT_TRUE(sounds().is_playing("tune"));

    pauser.shown = false;
    frames();
    // The same actor goes on with its first step in the frame of the resume.
    EXPECT_EQ(world.steps, 1);
    EXPECT_FALSE(globals().g_first_person_view);
    // The pauser must hold no picture once the game has resumed.
    EXPECT_FALSE(pauser.pauseBG || pauser.pauseSurf);
}

TEST_F(Pause, ARepeatingPauseFreezesAStepLaterAndSparesItsKeepList) {
    begin_in();
    spawn<close_up>().shown = true;
    const actor& world = spawn();
    frames(5);
    EXPECT_EQ(world.steps, 1);
    EXPECT_TRUE(instance_exists("inventory"));
    EXPECT_TRUE(camera_initialised());
    EXPECT_FALSE(instance_exists("diary_controller"));
}

TEST_F(Pause, AnInterruptedPauseIsHandedBack) {
    begin_in();
    close_up& clock = spawn<close_up>();
    book& diary = spawn<book>();
    const actor& world = spawn();
    globals().g_first_person_view = true;
    clock.shown = true;
    frames(3);

    diary.shown = true;
    frames(3);
    // An entity frozen by a pause answers false to exists, although its object lives on and the
    // reference stays usable.
    EXPECT_FALSE(clock.exists());

    diary.shown = false;
    frames();
    EXPECT_FALSE(clock.isPaused);
    // The resume hands back to the earlier pause, so the flag survives here, while a resume with
    // no earlier pause clears it.
    EXPECT_TRUE(globals().g_first_person_view);
    EXPECT_TRUE(logged("game_pause: Game was previously paused by: close_up"));

    frames(2);
    // The clock is still shown, so its own step calls game_pause again and the world stays frozen.
    EXPECT_TRUE(clock.isPaused);
    EXPECT_FALSE(world.exists());
}

TEST_F(Pause, TheEffectFadesInByRealTime) {
    for (const int frame_rate : {30, 15}) {
        seconds_per_frame = 1.0 / frame_rate;
        begin_in();
        frames(100);  // for the measured rate to settle
        book& pauser = spawn<book>();
        run_as(pauser, [] { pause_set_fade_time(room_speed()); });
        pauser.shown = true;
        // A time of room_speed() steps is one second, which is 30 frames at 30 a second but 15 at
        // half that rate.
        EXPECT_EQ(frames_until([&] { return at_least(pauser.pauseEffectAmount, 1); }), frame_rate);
    }
}

TEST_F(Pause, TheStillPictureIsTheFrozenRoomBlurredAndTinted) {
    pixels = true;
    begin_in();
    spawn().on_draw = [] { draw_rectangle({0, 0, 600, 768}, c_white); };
    // Outlasts the opening fade, which takes 22 frames.
    frames(30);
    const auto red_at = [&](int x) {
        const Image picture = screenshot();
        return picture.at(x * picture.width / 1366, picture.height / 2).r;
    };
    // Column 602 lies just right of the white area. It has to be black before the pause, so that
    // red found there later proves the blur.
    ASSERT_EQ(red_at(602), 0);

    book& pauser = spawn<book>();
    run_as(pauser, [] {
        pause_enable_blur(true);
        pause_set_blur_amount(1);
        pause_enable_overlay(true);
        // With no fade time the full effect shows without waiting.
        pause_set_fade_time(0);
    });
    pauser.shown = true;
    frames(3);
    // The overlay halves the white, 255 to about 128. Column 900 is out of the blur's reach and
    // stays black.
    EXPECT_NEAR(red_at(300), 128, 3);
    EXPECT_GT(red_at(602), 10);
    EXPECT_EQ(red_at(900), 0);
}

}  // namespace
}  // namespace vm
