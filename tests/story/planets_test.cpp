// The planets show in the window, where a script cannot read the blur.

#include "story/chapter1/planets.h"
#include "support/game_test.h"

namespace vm {
namespace {

using PlanetsShow = GameTest;

// Held keys tune the blur for a developer; a player who presses them keeps the window as the show left it.
TEST_F(PlanetsShow, TheTuningKeysActOnlyInDevelopmentMode) {
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development);
        play(
            "start level_1_0_2 from=level_1_0 window_unlocked=1 dream_catcher_installed=1 "
            "missing_dream_catcher_piece_installed=1 dream_catcher_riddle_cracked=1 planets_cutscene_done=1 items=1 "
            "room_start_dialog_played=1 global.how_to_play_offered=1\nuntil free\nframes 20");
        globals().g_development_mode = development;
        play("hold w\nhold q\nframes 30\nrelease w\nrelease q\nframes 5");
        const auto& blur = the<room_1_0_2_planets_radial_blur>();
        EXPECT_NEAR(blur.var_radial_brightness, development ? 1.4 : 1.1, 0.011);
        EXPECT_NEAR(blur.var_radial_blur_offset, development ? 0.265 : 0, 0.011);
    }
}

}  // namespace
}  // namespace vm
