#include "story/chapter3/chapter3.h"

#include "support/game_test.h"

namespace vm {
namespace {

using Chapter3 = GameTest;

constexpr std::string_view on_the_planet = "start level_3_0 initial_cut_scene_done=1 creature_hidden_in_tree=1\n";

TEST_F(Chapter3, SpareScriptsGiveTheirItemsAndSaveThem) {
    play(on_the_planet);
    play("until free");
    run_as(the("3_0_tree"), [] {
        room_3_0_dreamcatcher_missing_click();
        room_3_0_arrowhead_click();
        room_3_0_feathers_click();
    });
    play("until shows pickup_feather\nread");
    run_as(the("3_0_tree"), room_3_0_feathers_click);
    play("expect shows feather_already_taken");
    loadgame();
    play("expect items 26,37,42\nexpect level dreamcatcher_piece_taken 1\nexpect level arrowhead_taken 1");
}

TEST_F(Chapter3, WhatChangesWithTheStateIsOutOfSightWhenItDoes) {
    play(on_the_planet);
    for (const double edge : {-210, -30, 150, 330, 510, 690}) {
        for (const double side : {-0.6, 0.6}) {
            the(planet_kind).image_angle = edge + side;
            frames(2);
            for (const char* kind : {"3_0_dreamcatcher_left", "3_0_dreamcatcher_broken"}) {
                for (const Entity* catcher : instances_of(kind)) {
                    EXPECT_FALSE(catcher->bbox().overlaps(room_view())) << kind << " at " << edge + side;
                }
            }
        }
    }
}

TEST_F(Chapter3, TheRodSceneLeavesTapsAliveWhenItIsLeftForTheMenu) {
    play("start level_3_2 from=level_3_0\nframes 100\nkey escape\nframes 5");
    ASSERT_NE(get_cursor_state(), cursor_walking);
    play("press pause_exit_text\nuntil room menu");
    EXPECT_EQ(get_cursor_state(), cursor_walking);
}

}  // namespace
}  // namespace vm
