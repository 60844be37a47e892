/*
 * Follows the rating screen from its appearance on the rooftops to its answer, and checks the
 * events, the closing time, the store page and whether it returns. Each test lands on the rooftops
 * first, which also takes the opening events, so that later checks see the answer alone. A restart
 * then shows whether the answer was kept.
 */
#include "build_settings.h"
#include "services/services_test.h"

namespace vm {
namespace {

class Rating : public ServicesTest {
protected:
    void land_on_the_rooftops() {
        play("start level_2_0 from=cutscene_1_0\n read\n until exists rating_main_text");
        EXPECT_EQ(take_events(), (Lines{"facebook: RATING rate game request screen shown",
                                        "analytics: RATING / Rate game request screen shown"}));
    }

    // Stars stand 130 apart around the third at 683, so the first is at 423 and the fifth at 943.
    void tap_star(int number) { tap({683.0 + (number - 3) * 130, 500}); }

    // Gives one character for each star from left to right, so two lit stars read "**...".
    static std::string lit_stars() {
        std::string lit;
        for (int number = 1; number <= 5; ++number) {
            lit += the(fmt::format("rating_start_{}", number)).image_index == 1 ? '*' : '.';
        }
        return lit;
    }

    void expect_answer(const std::string& action) {
        EXPECT_EQ(take_events(), (Lines{"facebook: RATING " + action, "analytics: RATING / " + action}));
    }

    // Pins the closing to one frame: after count - 1 frames all seven elements are there and the
    // player is not, and one frame later it is the other way round.
    void expect_closed_after(int count) {
        play(fmt::format(R"(frames {}
                            expect count rating_elements_parent 7
                            expect not exists player_parent
                            frames 1
                            expect not exists rating_elements_parent
                            expect exists player_parent)",
                         count - 1));
    }

    // Cuts the power, continues the game, and waits on the rooftops.
    bool asks_again() {
        play("restart\n until room menu\n frames 60\n tap 370 386\n until room level_2_0");
        // Gives false when 300 frames pass without the question.
        return until([] { return instance_exists("rating_main_text"); }, 300);
    }
};

TEST_F(Rating, ComesBackUntilItIsSkipped) {
    land_on_the_rooftops();
    // Neither a tap beside the controls nor the key may count as an answer.
    play("tap 683 600\n key r\n frames 30\n expect exists rating_main_text\n expect settings rating_given 0");
    ASSERT_TRUE(asks_again());
    // Drops the events of the screen's second appearance, which would otherwise stand before the
    // answer.
    take_events();

    tap({683, 685});
    expect_answer("screen left without giving rating");
    expect_closed_after(1);
    play("until free");
    EXPECT_EQ(system.opened_urls, Lines{});
    EXPECT_FALSE(asks_again());
}

TEST_F(Rating, OnlyFiveStarsOpenTheStorePage) {
    const std::string lit[] = {"*....", "**...", "***..", "****.", "*****"};
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(stars);
        // A given rating is kept in the settings and would hold the screen back in the next round.
        // The first round has no game to clear yet.
        if (running()) clear_savefile_settings();
        land_on_the_rooftops();
        tap_star(stars);
        EXPECT_EQ(lit_stars(), lit[stars - 1]);
        // The second tap on the same star must not add a second event, nor put off the closing.
        tap_star(stars);
        expect_answer(fmt::format("{} stars rating clicked", stars));
        expect_closed_after(14);
        EXPECT_EQ(system.opened_urls, stars == 5 ? Lines{std::string(build_settings::store_page)} : Lines{});
        EXPECT_FALSE(asks_again());
    }
}

TEST_F(Rating, AChangeOfMindToFiveStarsStillOpensThePage) {
    land_on_the_rooftops();
    tap_star(2);
    frames(4);
    tap_star(5);
    // The closing is timed from the first tap: 14 frames, less the 4 that passed before the change
    // of mind, leaves 10.
    expect_closed_after(10);
    frames(5);
    // Five frames after the closing the page has still been opened only once.
    EXPECT_EQ(system.opened_urls.size(), 1);
    play("expect free");
}

}  // namespace
}  // namespace vm
