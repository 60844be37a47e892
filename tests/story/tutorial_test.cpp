// The tutorial's captions, as a player sees them.

#include "story/chapter1/chapter1.h"
#include "support/game_test.h"

namespace vm {
namespace {

using Tutorial = GameTest;

// Taking the diary, Tavi says what it is for, and her bubble would cover the next caption: it waits for her.
TEST_F(Tutorial, ACaptionWaitsForTheBubbleThatWouldCoverIt) {
    play(
        "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 global.how_to_play_accepted=1 "
        "global.how_to_play_stage=1\n"
        "until free\nwalk 820\nframes 5");
    EXPECT_TRUE(tutorial_caption_shown());
    play("use 1_0_diary\nexpect exists text\nuntil exists level_1_how_to_play_pickup_jug\nframes 2");
    EXPECT_FALSE(tutorial_caption_shown());
    play("tap 900 600\nframes 1\nexpect not exists text");
    EXPECT_TRUE(tutorial_caption_shown());
}

}  // namespace
}  // namespace vm
