/*
 * Checks how a tap reaches a thing in the different kinds of room. In a walking room and on the
 * planet it goes through an icon that appears when she is near, while in a close-up the thing
 * itself takes the tap. The thing records each use in clicks, along with the item held at the
 * time, so the tests compare that list with what the icons, the held item and the walking mark do.
 */
#include "support/small_rooms.h"

namespace vm {
namespace {

using Reach = SmallRooms;

TEST_F(Reach, InAWalkingRoomAThingActsOnlyThroughItsIcon) {
    walking_room(girl, point("test_thing", 800, 600), "items=2");
    // Lifts the icon 200 above the thing, so that a press on one cannot land on the other.
    thing().mobile_icon_y_offset = -200;
    play("expect not icon test_thing\ntap 800 600\nuntil icon test_thing");
    // Accepts 157 to 175, since she moves several pixels a frame and may already be some way
    // inside the reach of 175 when the icon is first seen.
    EXPECT_NEAR(thing().distance_to(tavi()), 175 - 9, 9);
    // A press on the thing itself is taken as a tap to walk, which is why a mark appears and
    // clicks stays empty.
    play("until not exists mouse_click\nwalk 900\nframes 2\npress test_thing\nexpect exists mouse_click");
    EXPECT_TRUE(thing().clicks.empty());

    // She stands to the right of the thing at 950, so using it must turn her left, to a negative
    // xscale. The icon shrinks to 0.4 when pressed and is back at 1 six frames later.
    play(R"(walk 950
            frames 2
            expect sprite mobile_interact_icon spr_investigate_icon
            select 2
            expect sprite mobile_interact_icon spr_use_on_item_icon_2
            press mobile_interact_icon
            expect playing snd_click
            expect not exists mouse_click
            expect held -1
            expect field player_parent xscale -0.75
            expect field mobile_interact_icon xscale 0.4
            frames 6
            expect field mobile_interact_icon xscale 1)");
    // The thing receives the jug although nothing is held afterwards, so the item must be passed
    // on before it is put back.
    EXPECT_EQ(thing().clicks, std::vector{Item::water_jug});
}

// An icon out of sight, as it moves to a new place, is not there to be pressed.
TEST_F(Reach, AnIconOutOfSightTakesNoPress) {
    walking_room(girl, point("test_thing", 800, 600));
    thing().mobile_icon_y_offset = -200;
    // Waits for the first mark to go, so that a mark seen after the press can only come from the
    // press.
    play("tap 800 600\nuntil icon test_thing\nuntil not exists mouse_click\nframes 2");
    the("mobile_interact_icon").visible = false;
    play("press mobile_interact_icon\nexpect exists mouse_click\nexpect exists mobile_interact_icon");
    EXPECT_TRUE(thing().clicks.empty());
}

TEST_F(Reach, TheIconGoesWhileTheThingCannotBeUsed) {
    walking_room(girl, point("test_thing", 400, 600));
    // Each pair holds a hindrance and what undoes it. The undoing matters, because the next pair
    // starts from the same room. In the last one she stands 600 away, out of reach, and then 100
    // away.
    const std::pair<std::function<void()>, std::function<void()>> cases[] = {
        {[] { thing().active = false; }, [] { thing().active = true; }},
        {disable_gui, enable_gui},
        {[] {
             conversation({{"random_text_1", Avatar::mother}});
         },
         [this] { play("read"); }},
        {[] { player_set_x(1000); }, [] { player_set_x(300); }},
    };
    for (const auto& [hinder, allow] : cases) {
        hinder();
        play("frames 1\nexpect count mobile_interact_icon 0");
        allow();
        play("frames 1\nexpect count mobile_interact_icon 1");
    }
}

TEST_F(Reach, AThingMayRemoveItselfWhenUsed) {
    walking_room(girl, point("test_thing", 400, 600));
    // The thing is gone before its use has finished, so the icon must cope with losing its thing
    // in the middle of a press.
    thing().on_click = [] { self().destroy(); };
    play("use test_thing\nframes 2\nexpect count test_thing 0\nexpect count mobile_interact_icon 0");
}

TEST_F(Reach, InACloseUpRoomATapActsEvenOnAnInactiveThingUnderTheBar) {
    close_up_room(point("test_thing", 700, 190));
    thing().active = false;
    play("tap 700 180\ntap 700 300\nexpect count mobile_interact_icon 0");
    EXPECT_EQ(thing().clicks.size(), 1);
}

TEST_F(Reach, UnderACloseUpViewATapActsFromAfarButNotThroughTheBar) {
    walking_room(girl, point("test_thing", 1100, 190));
    globals().g_first_person_view = true;
    // The view flag lets the tap act from any distance, but a point at height 180 belongs to the
    // bar. The same tap 40 lower goes through.
    tap({1100, 180});
    EXPECT_TRUE(thing().clicks.empty());
    tap({1100, 220});
    EXPECT_EQ(thing().clicks.size(), 1);
}

TEST_F(Reach, OnThePlanetAThingHasAnIconOnEitherSide) {
    planet_room("items=2");
    play("expect not icon test_thing\ntap 1000 650\nuntil not exists mouse_click_globe");
    const Point centre = the(planet_kind).position();
    const Entity& near = the<mobile_interact_globe_icon>();
    const Entity& far = the<mobile_interact_globe_icon_second>();
    // The near icon lies 596.4 from the planet's centre. With the two icons 1192.8 apart and
    // turned 180 from each other, the second must be straight across from the first.
    EXPECT_NEAR(point_distance(centre, near.position()), 596.4, 0.01);
    EXPECT_NEAR(point_distance(near.position(), far.position()), 2 * 596.4, 0.01);
    EXPECT_NEAR(far.image_angle - near.image_angle, 180, 0.01);

    play("select 2\npress mobile_interact_globe_icon\nexpect not exists mouse_click_globe\nexpect held -1");
    // The second icon is away while the thing acts, as the next test shows, but it is there again
    // once the press is over.
    play("expect count mobile_interact_globe_icon_second 1");
    EXPECT_EQ(thing().clicks, std::vector{Item::water_jug});
}

TEST_F(Reach, ThePressedIconStaysUpWhileItsThingActsAndItsPartnerGoesFirst) {
    std::vector<int> shown;  // icons of each kind while the thing acted
    // Counts the icons from inside the click, as the state after the press would not show what
    // stood during it. It is called again for the planet, whose room has a thing of its own.
    const auto note = [&] {
        thing().on_click = [&] {
            shown = {instance_number<mobile_interact_icon>(), instance_number<mobile_interact_globe_icon>(),
                     instance_number<mobile_interact_globe_icon_second>()};
        };
    };
    walking_room(girl, point("test_thing", 400, 600));
    note();
    play("use test_thing");
    EXPECT_EQ(shown, (std::vector{1, 0, 0}));

    planet_room();
    note();
    play("tap 1000 650\nuntil not exists mouse_click_globe\npress mobile_interact_globe_icon");
    EXPECT_EQ(shown, (std::vector{0, 1, 0}));
}

TEST_F(Reach, SpaceLightsThingsUpOnTheEasiestDifficultyOnly) {
    for (const int difficulty : {0, 1}) {
        walking_room(girl, point("test_thing", 800, 600), fmt::format("global.difficulty={}", difficulty));
        play("hold space\nframes 5");
        // One comparison covers both cases: red must fall below 255 at difficulty 0 and must not
        // at 1.
        EXPECT_EQ(thing().current_red < 255, difficulty == 0);
        play("release space\nframes 1");
        EXPECT_FALSE(thing().space_is_pressed);
    }
}

}  // namespace
}  // namespace vm
