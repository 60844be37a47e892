/*
 * Drives the planet room and the rod scene through play scripts, then checks entities, flags and
 * sounds directly. Most planet tests start from one shared start line and change a single thing,
 * such as the planet's angle, a saved flag or the entity a script runs as. Several first assert
 * that the awkward state has really been reached, because the final check would prove nothing
 * without it.
 */
#include "story/chapter3/chapter3.h"

#include "support/game_test.h"

namespace vm {
namespace {

using Chapter3 = GameTest;

// Starts with the creature already in the tree, so its flight cannot take control away during a
// test. The closing newline ends the command, so further lines can follow.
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
    // A second click must answer that the feather is taken; the item list below then shows 42
    // once.
    run_as(the("3_0_tree"), room_3_0_feathers_click);
    play("expect shows feather_already_taken");
    // The test never saves by itself, so the items and flags survive this load only if the click
    // scripts saved them.
    loadgame();
    play("expect items 26,37,42\nexpect level dreamcatcher_piece_taken 1\nexpect level arrowhead_taken 1");
}

TEST_F(Chapter3, WhatChangesWithTheStateIsOutOfSightWhenItDoes) {
    play(on_the_planet);
    // These angles lie half a turn apart, and each is tried just before and just after: 150 gives
    // 149.4 and 150.6.
    for (const double edge : {-210, -30, 150, 330, 510, 690}) {
        for (const double side : {-0.6, 0.6}) {
            the(planet_kind).image_angle = edge + side;
            // Both the first and the second frame after the jump are checked, so a change that
            // comes a frame late is also seen.
            for (int frame = 0; frame < 2; ++frame) {
                frames(1);
                for (const char* kind : {"3_0_dreamcatcher_left", "3_0_dreamcatcher_broken"}) {
                    for (const Entity* catcher : instances_of(kind)) {
                        EXPECT_FALSE(catcher->bbox().overlaps(room_view())) << kind << " at " << edge + side;
                        EXPECT_GT(catcher->y, 0) << kind << " hangs into the corner of the screen";
                    }
                }
            }
        }
    }
}

// A branch whittled first would close the hole, and the creature would jump past it with the player held for good.
TEST_F(Chapter3, TheCreatureFleesBeforeTheBranchIsInReachFromEitherSide) {
    for (const double turn : {0.6, -0.6}) {
        play("start level_3_0 initial_cut_scene_done=1\nuntil free");
        // At 0.6 degrees a frame, 300 frames cover at most 180 degrees each way. The loop ends
        // sooner once the GUI is disabled, as the story takes over.
        for (int frame = 0; frame < 300 && globals().g_gui_enabled; ++frame) {
            // Checked before each turn, so reach is tested only while the player still has
            // control.
            with("3_0_branch",
                 [](Entity& branch) { EXPECT_FALSE(static_cast<parent_item&>(branch).player_can_reach); });
            the(planet_kind).image_angle += turn;
            frames(1);
        }
        play("until level creature_hidden_in_tree 1\nuntil free");
    }
}

TEST_F(Chapter3, TheVineGrowingAgainLeavesAConversationAlone) {
    play("start level_3_0 from=level_3_0_1 initial_cut_scene_done=1 grape_used_on_seeding=1 planet_angle=120");
    play("until icon 3_0_oniromanta\nuse 3_0_oniromanta");
    // The vine must still be growing as the talk starts, or its end could not interrupt anything.
    ASSERT_GT(the("3_0_vine").image_speed, 0);
    play("frames 100\nexpect shows click_on_dead_oniromantie");
    // Growth has ended within the 100 frames, yet the text still shows and the GUI stays disabled.
    EXPECT_EQ(the("3_0_vine").image_speed, 0);
    EXPECT_FALSE(globals().g_gui_enabled);
}

TEST_F(Chapter3, TwinsMakeTheirSoundOnce) {
    for (const auto& [flag, sound] : {std::pair{"ink_stone_crubled", "snd_3_stone"},
                                      std::pair{"onieromantie_awaken", "snd_3_onejeromanta_transform"}}) {
        play(on_the_planet);
        play("until free");
        // Playbacks are numbered as they start.
        const int before = sounds().play("snd_click");
        save_flag(flag);
        play(fmt::format("until playing {}", sound));
        EXPECT_EQ(sounds().play("snd_click"), before + 2) << sound;
    }
}

TEST_F(Chapter3, TheSpareIconStaysWhileEitherTwinTouchesTavi) {
    play(on_the_planet);
    play("turn 360");
    constexpr std::string_view icon_kind = globe_interact_icons_parent::kind_name;
    // The action passed to run_as returns nothing, so the new icon, or null, comes out through the
    // captured variable.
    const auto show_icon = [&](Entity* bush) {
        Entity* made = nullptr;
        run_as(*bush, [&] { made = room_3_0_show_globe_interaction_icon("3_0_bush", icon_kind, "GUI"); });
        return made;
    };
    const auto bushes = instances_of("3_0_bush");
    Entity* const far_side = bushes[0];
    Entity* const twin = bushes[1];

    ASSERT_TRUE(show_icon(twin));
    EXPECT_EQ(the<globe_interact_icons_parent>().image_angle_align, 180);
    // With an icon already up, neither bush may make another, and the call from the far one must
    // not remove it.
    EXPECT_FALSE(show_icon(twin));
    EXPECT_FALSE(show_icon(far_side));
    EXPECT_TRUE(instance_exists(icon_kind));

    play("turn 420");
    // After this turn, a further call from the twin must leave no icon.
    show_icon(twin);
    EXPECT_FALSE(instance_exists(icon_kind));
}

TEST_F(Chapter3, TheRodSceneLeavesTapsAliveWhenItIsLeftForTheMenu) {
    play("start level_3_2 from=level_3_0\nframes 100\nkey escape\nframes 5");
    // Makes sure the scene has changed the cursor state before leaving, so the walking state found
    // in the menu was truly restored.
    ASSERT_NE(get_cursor_state(), cursor_walking);
    play("press pause_exit_text\nuntil room menu");
    EXPECT_EQ(get_cursor_state(), cursor_walking);
}

}  // namespace
}  // namespace vm
