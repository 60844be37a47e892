/*
 * Checks how far parallaxa shifts layers and entities while the player walks through a room 4000
 * wide. The fixture puts one entity of several kinds at x 0, so an entity's x is also its shift. A
 * test creates the scroller, walks her through a list of places and compares the shifts that have
 * added up.
 */
#include "runtime_test.h"

namespace vm {
namespace {

class Parallax : public RuntimeTest {
protected:
    // Any four layers will do for the four groups. Every entity starts at x 0.
    Parallax() {
        std::string objects;
        for (const std::string_view kind :
             {play_kind::player, play_kind::walk_mark, play_kind::interactive, play_kind::small_icon,
              play_kind::pop_up_icon, wall_parent::kind_name, middle_parent_parallaxa::kind_name,
              background_parent_parallaxa::kind_name}) {
            objects += point(kind, 0, 0);
        }
        begin_in({.name = "level_2_0", .objects = objects, .width = 4000});
    }

    static void create_scroller(double background, double middleground, double foreground) {
        parallaxa_init(background, middleground, foreground);
        parallaxa_add_bg_far_layers({"Dialogs"});
        parallaxa_add_bg_layers({"GUI"});
        parallaxa_add_mg_layers({"Things"});
        parallaxa_add_fg_layers({"Player"});
    }

    // Each place gets one frame. The order matters, since a shift depends on where she was before.
    void walk_through(std::initializer_list<double> places) {
        for (const double x : places) {
            the(play_kind::player).x = x;
            frames();
        }
    }

    // The far background moves by fractions such as 0.3, so it is compared with a tolerance. The
    // listed entity kinds must keep up with the middle ground, or they would drift off the
    // scenery.
    static void expect_shifts(double far_background, double background, double middleground, double foreground) {
        EXPECT_NEAR(layer_named("Dialogs").shift.x, far_background, epsilon);
        EXPECT_EQ(layer_named("GUI").shift.x, background);
        EXPECT_EQ(layer_named("Things").shift.x, middleground);
        EXPECT_EQ(layer_named("Player").shift.x, foreground);
        EXPECT_EQ(the<parallaxa>().middleground_offset, middleground);
        for (const std::string_view kind : {play_kind::walk_mark, play_kind::interactive, play_kind::small_icon,
                                            wall_parent::kind_name, middle_parent_parallaxa::kind_name}) {
            EXPECT_EQ(the(kind).x, middleground) << kind;
        }
    }
};

TEST_F(Parallax, EachMovingStepInsideTheBandShiftsByAFixedAmount) {
    create_scroller(0, 0, 0);
    // The band runs from 683 to 4000 - 683 = 3317. Its edge does not count as inside, so nothing
    // moves yet.
    walk_through({100, 683});
    expect_shifts(0, 0, 0, 0);

    walk_through({700, 700, 1500, 3317, 3900});
    // Two steps count, to 700 and to 1500, whatever their length: 2 * -0.3, -1, -3 and -6.
    // Standing at 700, reaching the edge 3317 and walking beyond it add nothing.
    expect_shifts(-0.6, -2, -6, -12);
    EXPECT_EQ(the(play_kind::pop_up_icon).x, -6);
    EXPECT_EQ(the<background_parent_parallaxa>().x, -2);

    // Coming back from the room's end, she is still to the right of where the layers last moved.
    walk_through({3000});
    expect_shifts(-0.9, -3, -9, -18);
    walk_through({2990, 2980});
    // Two steps to the left take back two shifts, from -3 to -1 for the background.
    expect_shifts(-0.3, -1, -3, -6);
}

TEST_F(Parallax, TheStartShiftComesOnceAndSparesIconsAndBackgroundEntities) {
    create_scroller(-279, -837, -1674);
    parallaxa_far_bg_start(-50);
    frames(300);
    // A shift added in every frame would be 300 times as large by now.
    expect_shifts(-50, -279, -837, -1674);
    // This icon follows the middle ground while she walks but not in the start shift, unlike
    // small_icon, which does both.
    EXPECT_EQ(the(play_kind::pop_up_icon).x, 0);
    EXPECT_EQ(the<background_parent_parallaxa>().x, 0);
}

}  // namespace
}  // namespace vm
