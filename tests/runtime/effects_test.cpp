/*
 * Checks how long fades and flashes last and what the effects leave on the screen. The timing
 * tests step frames until an entity is gone or count it from an actor's draw. The pixel tests
 * switch pixels on before the room begins, paint something plain and bright, and read the colours
 * back from a screenshot.
 */
#include "runtime_test.h"

namespace vm {
namespace {

class Effects : public RuntimeTest {
protected:
    // Waits out the opening fade, which would otherwise darken the pixels read later.
    void begin_revealed(TestRoom room = {.name = "level_1_0"}) {
        begin_in(std::move(room));
        frames_until_gone<fade_out>();
    }
    // Gives 0 if there is no such entity to begin with, and the limit of frames_until if it stays.
    template <class T>
    int frames_until_gone() {
        return frames_until([] { return !instance_exists<T>(); });
    }
    // Takes places on a 1366 by 768 screen and scales them to the picture. In one 683 wide, x 1365
    // is column 682, so the last place still falls inside.
    Pixel pixel_at(int x, int y) {
        const Image picture = screenshot();
        return picture.at(x * picture.width / 1366, y * picture.height / 768);
    }
};

// Each fade ends in the step after its last draw, so these counts are its draws and one more.
TEST_F(Effects, FadesLastTheirNumberOfFrames) {
    begin_in();
    EXPECT_EQ(frames_until_gone<fade_out>(), 22);

    white_boom();
    EXPECT_EQ(frames_until_gone<fade_in>(), 5);
    EXPECT_TRUE(the<fade_out>().shows("spr_white_screen_tile"));
    EXPECT_EQ(frames_until_gone<fade_out>(), 51);
    // The controller outlives the fade it started by one frame.
    EXPECT_EQ(frames_until_gone<white_boom_controller>(), 1);

    fade_in_start();
    EXPECT_FALSE(globals().g_cursor_enabled);
    white_boom();
    EXPECT_EQ(frames_until(is_fade_in_done), 100);
    // The white boom found a fade already running and added no second one.
    EXPECT_EQ(instance_number<fade_in>(), 1);
}

TEST_F(Effects, AFlashIsSeenForOneFrameMoreThanAskedAndIsNotProlonged) {
    begin_revealed();
    actor& caller = spawn();
    int seen = 0;
    caller.on_step = [&] {
        if (caller.steps <= 3) effect_flash_white(4, "GUI");
    };
    // Adds the number of flashes alive, so two at once would count double and a restarted one
    // would push the sum past 5.
    caller.on_draw = [&] { seen += instance_number<effect_white_flash>(); };
    frames(20);
    EXPECT_EQ(seen, 5);
}

TEST_F(Effects, TheSlowRevealReplacesTheOpeningFadeAndReportsItsEndOnce) {
    begin_in();
    fade_out_white_slow_start();
    EXPECT_FALSE(instance_exists<fade_out>());

    actor& caller = spawn();
    std::vector<int> reports;
    caller.on_step = [&] {
        if (fade_out_white_done()) reports.push_back(caller.steps);
    };
    frames(300);
    // One entry means one report; the 300 frames run on past step 231 to catch a second.
    EXPECT_EQ(reports, std::vector{30 + 201});
}

TEST_F(Effects, AFadeCoversAViewThatMovesAndZooms) {
    pixels = true;
    begin_revealed({.name = "level_1_0", .width = 4000, .height = 2000});
    // The whole room is white, so a dark corner can come only from the fade.
    spawn().on_draw = [] { draw_rectangle({0, 0, 4000, 2000}, c_white); };
    fade_in_start();
    frames(100);
    camera_zoom_force(1920);
    camera_go_to_x(3000);
    frames(3);
    EXPECT_LT(pixel_at(0, 0).r, 20);
    EXPECT_LT(pixel_at(1365, 767).r, 20);
}

TEST_F(Effects, TheLightLayerDarkensAllButItsLightsInAScrolledRoom) {
    pixels = true;
    begin_revealed({.name = "level_1_0",
                    .objects = point("light_controller", 0, 0),
                    .width = 2000,
                    .more_layers = R"(<objectgroup name="Lights">
                                      <properties><property name="depth" value="100"/></properties></objectgroup>)"});
    actor& lamp = spawn(1500, 400);
    lamp.on_draw = [] { draw_rectangle({0, 0, 2000, 768}, c_white); };
    run_as(lamp, [] { light_create("spr_light_point", c_white, 1, 1); });
    camera_go_to_x_force(1283);
    frames();
    // The view's left edge is 1283 - 683 = 600, which puts the lamp at 1500 on screen column 900.
    // The other place is as white underneath but far from the light.
    EXPECT_GT(pixel_at(900, 400).r, 220);
    EXPECT_LT(pixel_at(100, 100).r, 160);
}

TEST_F(Effects, ADissolveEatsMoreOfTheSpriteAsItGoes) {
    pixels = true;
    begin_revealed();
    double amount = 0;
    spawn().on_draw = [&] {
        shader_dissolve_settings("spr_dissolve_noise", 0, c_white, c_white, 0.1);
        shader_dissolve_play("spr_go_back_icon", 0, 300, 300, amount);
    };
    const auto pixels_left_at = [&](double new_amount) {
        // The draw callback reads amount by reference, so a frame has to run before the screenshot
        // shows the new value.
        amount = new_amount;
        frames();
        return std::ranges::count_if(screenshot().pixels, [](Pixel pixel) { return pixel.r > 50; });
    };
    const auto whole = pixels_left_at(0);
    const auto half = pixels_left_at(0.5);
    EXPECT_LT(half, whole * 0.9);
    EXPECT_GT(half, whole * 0.1);
    EXPECT_EQ(pixels_left_at(1), 0);
}

}  // namespace
}  // namespace vm
