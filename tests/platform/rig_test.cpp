/*
 * Checks how a rig's clips turn into placed pictures, from the easing between two keys up to a
 * skeleton that mixes clips. One small sprite with two parts and two clips serves the tests of
 * posing and mixing, while easing is tried on a bare track. Parts and clips are reached by their
 * place in the lists: hand 0 and arm 1, "rest" 0 and "raise" 1.
 */
#include <gtest/gtest.h>

#include "platform/fatal.h"
#include "platform/graphics/skeleton.h"

namespace vm {
namespace {

// A hand, drawn behind the arm that carries it.
Sprite arm_sprite() {
    const Picture picture{.page = 0};
    // The second value is the parent's index, -1 for none. The hand comes first to be drawn first,
    // so a parent may stand after its child.
    std::vector<RigPart> parts{{"hand", 1, {10, 0}, 1, {{"open", picture}, {"fist", picture}}},
                               {"arm", -1, {0, 0}, 1, {{"arm", picture}}}};
    return {.name = "arm",
            .rig = std::make_shared<Rig>(parts, R"({
        "rest": {"frames": 10},
        "raise": {"frames": 10, "parts": {"arm": {"angle": 90, "alpha": 0.5},
                                          "hand": {"show": [[0, "open"], [4, "fist"], [8, ""]]}}}})",
                                         "arm")};
}

TEST(Rig, KeysEase) {
    // Frame 3 is a quarter of the way from key 2 to key 6. Smooth gives 3/16 - 2/64 = 0.15625 of
    // the 100, in 1/16, and out 1 - 9/16.
    const std::pair<Ease, double> at_a_quarter[] = {{Ease::linear, 25}, {Ease::smooth, 15.625}, {Ease::in, 6.25},
                                                    {Ease::out, 43.75}, {Ease::step, 0},        {Ease::spline, 25}};
    for (const auto& [ease, value] : at_a_quarter) {
        const Track track{.keys = {{2, 0, ease}, {6, 100, ease}, {10, 200}}};
        EXPECT_DOUBLE_EQ(track.at(3), value) << static_cast<int>(ease);
        EXPECT_EQ(track.at(0), 0);
        EXPECT_EQ(track.at(99), 200);
    }
}

TEST(Rig, ChildrenRideOnTheirParents) {
    const Sprite sprite = arm_sprite();
    const Rig& rig = *sprite.rig;
    const auto placed = rig.place(rig.pose(1, 5));
    ASSERT_EQ(placed.size(), 2U);
    EXPECT_EQ(placed[0].picture, &rig.parts[0].attachments[1].picture);
    EXPECT_EQ(placed[0].transform(Point{10, 0}), (Point{0, -10}));
    // The clip sets alpha on the arm alone; the hand takes it over.
    EXPECT_EQ(placed[0].alpha, 0.5);
    EXPECT_EQ(rig.place(rig.pose(1, 8)).size(), 1U);
}

TEST(Rig, ClipsMixAndCodeOverridesThem) {
    const Sprite sprite = arm_sprite();
    Skeleton skeleton;
    skeleton.show(&sprite);
    // The mix lasts four advances and is smooth: after one, 0.15625 * 90 = 14.0625.
    skeleton.set_mix("rest", "raise", 4.0 / 30);
    skeleton.switch_to("raise", 0);
    for (const double angle : {0.0, 14.0625, 45.0, 75.9375, 90.0, 90.0}) {
        EXPECT_NEAR(skeleton.pose(0)[1].angle, angle, epsilon);
        skeleton.advance(1);
    }

    // Set by code, this wins over the clip's 90.
    skeleton.bone("arm").angle = 7;
    skeleton.set_attachment("hand", "");
    EXPECT_EQ(skeleton.pose(0)[1].angle, 7);
    EXPECT_EQ(skeleton.pose(5)[0].attachment, -1);

    skeleton.switch_to("rest", 0);
    EXPECT_EQ(skeleton.pose(0)[1].alpha, 1) << "no mix was set for the way back";
    EXPECT_THROW(skeleton.set_attachment("hand", "claw"), FatalError);
}

}  // namespace
}  // namespace vm
