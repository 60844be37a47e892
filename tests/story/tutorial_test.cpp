// The tutorial's captions, as a player sees them.

#include "play/speech.h"
#include "story/chapter1/chapter1.h"
#include "support/game_test.h"

namespace vm {
namespace {

using Tutorial = GameTest;

// Taking the diary, Tavi says what it is for. The next caption keeps off her head, and so from the bubble beside it
// wherever she takes the diary: the bubble is laid over the caption here, which must then wait for her.
TEST_F(Tutorial, ACaptionWaitsForTheBubbleThatWouldCoverIt) {
    play(
        "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 global.how_to_play_accepted=1 "
        "global.how_to_play_stage=1\n"
        "until free\nwalk 820\nframes 5");
    EXPECT_TRUE(tutorial_caption_shown());
    play("use 1_0_diary\nexpect exists text\nuntil exists level_1_how_to_play_pickup_jug\nframes 2");
    const Rect strip = the("level_1_how_to_play_pickup_jug").attached<CaptionStrip>().box;
    ASSERT_FALSE(strip.empty());
    auto& bubble = the<text>();
    bubble.move_to(bubble.position() + strip.centre() - bubble.box_in_view().centre());
    frames(1);
    EXPECT_FALSE(tutorial_caption_shown());
    play("tap 900 600\nframes 1\nexpect not exists text");
    EXPECT_TRUE(tutorial_caption_shown());
}

// A desktop's player clicks where a phone's taps, and the captions say so, from the first arrow to the water's.
TEST_F(Tutorial, SaysClickOnADesktopAndTapOnAPhone) {
    struct Case {
        SystemType system;
        std::string_view verb;
    };
    for (const Case& row :
         {Case{SystemType::linux_desktop, "Click"}, Case{SystemType::windows, "Click"},
          Case{SystemType::macos, "Click"}, Case{SystemType::android, "Tap"}, Case{SystemType::ios, "Tap"}}) {
        SCOPED_TRACE(row.verb);
        system.system_type = row.system;
        const auto says = [&](std::string_view words) {
            EXPECT_EQ(tutorial_caption_words().substr(0, words.size()), words) << tutorial_caption_words();
        };
        play(
            "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 global.how_to_play_accepted=1\n"
            "frames 2");
        says(row.verb);
        play(
            "start level_1_1 items=6,2 player_entered_kitchen=1 kettle_taken=1 global.how_to_play_offered=1 "
            "global.how_to_play_accepted=1 global.how_to_play_stage=5\n"
            "until free\nframes 2");
        says(row.verb);
        play("select 2\nframes 2");
        says(fmt::format("Now {}", row.verb == "Tap" ? "tap" : "click"));
    }
}

}  // namespace
}  // namespace vm
