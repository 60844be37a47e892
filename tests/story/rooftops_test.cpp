// What must hold on the rooftops in every frame, or for every way of playing, which a script cannot say.

#include <random>

#include "story/chapter2/chapter2.h"
#include "support/game_test.h"

namespace vm {
namespace {

class Rooftops : public GameTest {
protected:
    void start_with(std::string_view keys) {
        play(fmt::format("start level_2_0 level_started=1 fly_in_cutscene_played=1 settings.rating_given=1 {}", keys));
        play("until free");
    }
    void start_with_lift_down() {
        std::string keys = "bridge_fixed=1 star_riddle_resolved=1";
        for (const char* wheel : {"one", "two", "three", "four"}) {
            keys += fmt::format(" reel_{0}_left_state=10 reel_{0}_right_state=10", wheel);
        }
        start_with(keys);
    }
    void start_upstairs(std::string_view keys = {}) {
        start_with(fmt::format("reel_riddle_solved=1 player_is_upstairs=1 moon_talked_to=1 {}", keys));
    }

    static Entity& tavi() { return the<player_parent>(); }

    // Runs until the carrier is that high. In each frame it rises evenly, and she keeps her place on it.
    void expect_carried(const Entity& carrier, double feet, double speed, double end_y) {
        const double across = tavi().x - carrier.x;
        while (carrier.y > end_y) {
            const double before = carrier.y;
            frames();
            ASSERT_DOUBLE_EQ(carrier.y, before - std::min(speed, before - end_y));
            ASSERT_DOUBLE_EQ(tavi().y - carrier.y, feet);
            ASSERT_NEAR(tavi().x - carrier.x, across, 3) << "the town slides for one frame after her last step";
            ASSERT_EQ(tavi().animation(), "idle");
        }
    }

    // Walks of all lengths, many of them cut short or against a wall, checking after each frame.
    void wander(int walks, const std::function<void()>& check) {
        std::mt19937 dice(7);
        after_frame = check;
        for (int walk = 0; walk < walks && !HasFailure(); ++walk) {
            const double way = dice() % 2 ? 1 : -1;
            for (unsigned taps = 1 + dice() % 8; taps > 0; --taps) {
                tap({683 + way * (dice() % 680), 760});
                frames(1 + dice() % 60);
            }
        }
        after_frame = {};
    }
};

TEST_F(Rooftops, TheLiftCarriesHerWhereverHerOwnWalkWasHeading) {
    // Her strides are all of one length, so where she starts decides on which pixels of the cage she can stop.
    struct Walk {
        double from;
        double aim;
    };
    for (const auto& [from, aim] :
         {Walk{3850, 3980}, {3856, 3995}, {3859, 3998}, {3860, 4000}, {3850, 4060}, {3853, 4400}}) {
        SCOPED_TRACE(aim);
        start_with_lift_down();
        play("walk 3070\nframes 30");
        tavi().x = on_roofs(from);
        frames(2);
        tap({drive::on_screen({on_roofs(aim), 0}).x, 700});
        const Entity& lift = the("2_0_lift_back");
        ASSERT_TRUE(until([&] { return lift.y < 2065; }, 60)) << "she is at " << tavi().x - on_roofs(0);
        EXPECT_NEAR(tavi().x, lift.x, 15);
        expect_carried(lift, 424, 4, 1331);

        after_frame = [] { EXPECT_EQ(tavi().y, 1755); };
        play("frames 3\nexpect level player_is_upstairs 1\nexpect free\nwalk 3290");
        after_frame = {};
    }
}

TEST_F(Rooftops, TurningBackAtTheLastMomentDoesNotStrandHerWithoutControls) {
    start_with_lift_down();
    play("walk 3070\nframes 30\ntap 1300 700");
    ASSERT_TRUE(until([] { return the("2_0_trigger_lift_go_up").meeting(player_parent::kind_name) != nullptr; }));
    play("tap 100 700\nuntil level player_is_upstairs 1");
}

TEST_F(Rooftops, TheMoonsFirstTalkWaitsForOneThatSheHasBegun) {
    start_upstairs("moon_talked_to=0");
    play("walk 4150\nframes 300\nuse moon_talk_mask");
    tavi().x = the("2_0_special_chimney").x + 5;  // the stride that she was in the middle of
    play("frames 60\nexpect level moon_talked_to 0\nread\nuntil shows moon_to_tavi_first_converstation_1");
}

TEST_F(Rooftops, SheIsWalkedUpToTheMoonThoughHerOwnWalkEndsAtTheChimney) {
    for (const double aim : {15, 20, 25}) {
        SCOPED_TRACE(aim);
        start_upstairs("moon_talked_to=0");
        play("walk 4100\nframes 30");
        const Entity& chimney = the("2_0_special_chimney");
        tap({drive::on_screen({chimney.x + aim, 0}).x, 700});
        play("until shows moon_to_tavi_first_converstation_1");
        EXPECT_NEAR(tavi().x - chimney.x, 150, 15);
    }
}

TEST_F(Rooftops, TheMoonCarriesHerFromEitherSide) {
    for (const int from : {4100, 4750, 5020}) {
        SCOPED_TRACE(from);
        start_upstairs("moon_riddle_solved=1");
        play(fmt::format("walk {}\nuse moon_talk_mask\nread", from));
        const Entity& moon = the<room_2_0_moon>();
        ASSERT_TRUE(until([&] { return moon.vspeed() < 0; }));
        EXPECT_NEAR(tavi().x, moon.x, 30);
        expect_carried(moon, -198, 5, -345);
        EXPECT_EQ(get_camera_y(), 0) << "the view rises with them";
    }
}

// A cloud's next place depends only on its last, so a round that returns to itself is all that presses can reach.
TEST_F(Rooftops, EachCloudComesRoundToItsSolvingPlaceFromEveryOther) {
    using Place = std::pair<double, double>;  // from the chimney, and its facing
    const std::pair<const char*, Place> solution[] = {{"2_0_special_cloud_one", {-850, 1}},
                                                      {"2_0_special_cloud_two", {950, -1}},
                                                      {"2_0_special_cloud_three", {-640, 1}}};

    start_upstairs();
    play("walk 4100");
    for (const auto& [kind, solving] : solution) {
        SCOPED_TRACE(kind);
        const auto place = [&, kind = kind] {
            return Place{the(kind).x - the("2_0_special_chimney").x, the(kind).image_xscale};
        };
        std::vector<Place> visited;
        while (std::ranges::count(visited, place()) == 0) {
            ASSERT_LT(visited.size(), 30u) << "its round never closes";
            visited.push_back(place());
            // Neither a second press on the way nor her walking about changes where it stops.
            play(fmt::format("use {}", kind));
            if (visited.size() == 1) play(fmt::format("use {}", kind));
            play(fmt::format("walk {}\nframes 25", 4000 + visited.size() % 3 * 300));
        }
        EXPECT_NE(std::find(std::ranges::find(visited, place()), visited.end(), solving), visited.end());
        while (!HasFailure() && place() != solving) play(fmt::format("use {}\nframes 30", kind));
    }

    pickup_item(Item::bucket_with_tears);
    play("use 2_0_special_chimney with 20\nuntil level moon_riddle_solved 1");
}

TEST_F(Rooftops, TheCloudsStartUnsolved) {
    start_upstairs("tears_added_to_chimney=1");
    play("frames 4000\nexpect field 2_0_moon hazes 0");
}

TEST_F(Rooftops, TheHazeHidesNoIcon) {
    start_upstairs("tears_added_to_chimney=1");
    play("walk 4150\nuntil icon moon_talk_mask\nuntil icon 2_0_special_cloud_two\nuntil exists 2_0_haze");
    for (const Entity* icon : instances_of("mobile_interact_icon")) EXPECT_LT(icon->depth, the("2_0_haze").depth);
}

// The scenery is painted for this much slack at either end.
constexpr double allowed_drift = 100;

TEST_F(Rooftops, WanderingAlongTheStreetNeitherDropsHerNorShiftsTheTown) {
    for (const char* bridge : {"bridge_fixed=0", "bridge_fixed=1"}) {
        start_with(bridge);
        wander(150, [] {
            ASSERT_EQ(tavi().state, player_walking);
            ASSERT_NEAR(tavi().y, 2516, 27);
            ASSERT_NEAR(on_roofs(0), -std::max(0.0, tavi().x - 683) / 3, allowed_drift);
        });
    }
}

TEST_F(Rooftops, WanderingUpstairsNeitherDropsHerNorShiftsTheTown) {
    start_upstairs();
    wander(150, [] {
        ASSERT_EQ(tavi().state, player_walking);
        ASSERT_LE(tavi().y, 1755);
        ASSERT_NEAR(on_roofs(0), -837 - (tavi().x - 3189) / 3, allowed_drift);
    });
}

}  // namespace
}  // namespace vm
