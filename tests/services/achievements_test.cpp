/*
 * Plays the game against scripted Steam and phone services and checks when achievements are
 * granted, saved and shown. A phone post is noted by the service, its answer comes back as a
 * social event, and a successful answer sets the saved flag and slides in a badge. The fixture
 * enters a room with the wanted globals, and the tests then compare the noted calls and the
 * badge's position.
 */
#include "build_settings.h"
#include "platform/formats/image.h"
#include "play/taps.h"
#include "services/services_test.h"

namespace vm {
namespace {

std::string_view phone_id(int row) { return build_settings::phone_achievements[row].id; }
// fmt prints the double 100.0 as 100, so this equals the line that ScriptedPhone notes for a full
// post.
std::string post_of(int row) { return fmt::format("post {} 100", phone_id(row)); }

class Achievements : public ServicesTest {
protected:
    // The badge's resting place, which it reaches only after sliding in from x 1419.
    static constexpr Point on_badge{1308, 710};

    // Phone posts are made on Android and not on iOS, so tests that expect them need this system
    // type.
    Achievements() { system.system_type = SystemType::android; }

    // The values are appended to the start command, as in "global.level_1_done=1".
    void enter_bedroom(std::string_view values = {}) {
        play(fmt::format("start level_1_0 from=level_1_1 room_start_dialog_played=1 global.how_to_play_offered=1 {}",
                         values));
    }
    void enter_again() {
        go_to_room("level_1_1", "level_1_0");
        frames(5);
    }

    static Entity& badge() { return the("mobile_achievement_controller"); }
    // Compares x exactly, so it only works for positions the badge really stops on during its
    // slide. It gives 0 if the badge is already there, and 1000 if it never arrives, which fails
    // the test instead of hanging it.
    int frames_until_badge_is_at(double x) {
        int count = 0;
        for (; badge().x != x && count < 1000; ++count) frames();
        return count;
    }
    // The slide in takes 15 + 22 = 37 frames and the badge then rests for 200, so after 60 frames
    // it stands still at on_badge.
    void show_badge() {
        phone->answer(phone_id(0));
        frames(60);
    }
};

TEST_F(Achievements, TheFourOfThisEpisodeAreEarnedByPlayingIt) {
    // Each moment's first frame may end before the controllers have seen it.
    int moments_seen = 0;
    // Runs on each frame and holds both services between two bounds: at least what was earned by
    // the frame before, at most what is earned now. When level_1_done is first seen, 0 or 1 grants
    // pass; one frame later only 1 does. A grant that is early, late or repeated thus stops the
    // play where it happens.
    after_frame = [&] {
        if (room_name() == "loader") return;
        const LevelIndex level = get_current_level_index();
        const int earned_before = moments_seen;
        if (get_savefile_global("level_1_done")) moments_seen = std::max(moments_seen, 1);
        if (level == "2" && savefile_get("moon_riddle_solved")) moments_seen = 2;
        // Reaching level 4 is itself the third moment, and touching the portal there is the
        // fourth.
        if (level == "4") moments_seen = savefile_get("open_portal_touched") ? 4 : 3;
        for (const auto granted : {std::ssize(steam->granted), std::ssize(phone->calls)}) {
            if (granted < earned_before || granted > moments_seen) fatal("{} granted of {}", granted, moments_seen);
        }
    };
    play(R"(start level_1_0 from=prologue
            include parts/chapter1.drive
            include parts/cutscene1.drive
            include parts/chapter2.drive
            include parts/chapter3.drive
            include parts/cutscene2.drive
            include parts/chapter4.drive)");

    EXPECT_EQ(steam->granted, (Lines{"level_1_fly_away_on_kite", "level_2_save_the_moon", "level_3_sign_the_agreement",
                                     "level_4_enable_portal"}));
    EXPECT_EQ(phone->calls, (Lines{post_of(0), post_of(1), post_of(2), post_of(3)}));
    for (int level = 1; level <= 4; ++level) play(fmt::format("expect global level_{}_achievement_done 1", level));
}

TEST_F(Achievements, WaitUntilTheirServiceIsReady) {
    phone->is_available = false;
    enter_bedroom("global.level_1_done=1");
    // Steam needs all three flags at once. Each is raised again only after its two frames, and the
    // next one drops before another frame runs, so nothing may be granted in this loop.
    for (bool* part : {&steam->running, &steam->stats, &steam->overlay}) {
        *part = false;
        frames(2);
        *part = true;
    }
    EXPECT_EQ(steam->granted, Lines{});

    phone->is_available = true;
    // An available service on iOS gets no post, while Steam is granted all the same. The phone's
    // achievement stays due and is posted once the system is Android.
    system.system_type = SystemType::ios;
    frames(2);
    EXPECT_EQ(steam->granted, Lines{"level_1_fly_away_on_kite"});
    EXPECT_EQ(phone->calls, Lines{});

    system.system_type = SystemType::android;
    frames(2);
    EXPECT_EQ(phone->calls, Lines{post_of(0)});
}

TEST_F(Achievements, AFailedPostIsTriedAgainInTheNextRoom) {
    phone->posts_succeed = false;
    enter_bedroom("global.level_1_done=1");
    // 60 frames in the same room bring one post only, and a failed one neither sets the flag nor
    // moves the badge.
    play("frames 60\n expect global level_1_achievement_done 0\n expect field mobile_achievement_controller x 1419");
    EXPECT_EQ(phone->calls.size(), 1);

    phone->posts_succeed = true;
    enter_again();
    // Reads the globals back first, so the flag must have been saved and not just set in memory.
    loadgame_global();
    play("expect global level_1_achievement_done 1");
    // One more visit shows that a saved flag stops further posts: the list stays at two.
    enter_again();
    EXPECT_EQ(phone->calls, (Lines{post_of(0), post_of(0)}));
}

TEST_F(Achievements, TheBadgeSlidesInStaysAndSlidesOut) {
    enter_bedroom();
    // An unknown id must leave the badge at its hidden position.
    phone->answer("some other game's");
    frames(30);
    EXPECT_EQ(badge().x, 1419);

    phone->answer(phone_id(7));
    // The badge moves 5 pixels a frame, the first time on frame 15. The 106 pixels left need 22
    // frames, as 106 / 5 = 21.2 and the last step is cut short to end on 1308.
    EXPECT_EQ(frames_until_badge_is_at(1414), 15);
    EXPECT_EQ(badge().image_index, 7);
    // Row 7 of the phone's table belongs to level 9, so a row number is not a level number.
    play("expect global level_9_achievement_done 1");
    EXPECT_EQ(frames_until_badge_is_at(1308), 22);
    EXPECT_EQ(frames_until_badge_is_at(1313), 1 + 200);
    EXPECT_EQ(frames_until_badge_is_at(1419), 23);
    EXPECT_EQ(badge().y, 710);
}

TEST_F(Achievements, APressOnTheBadgePausesAndOpensTheList) {
    enter_bedroom();
    show_badge();
    tap(on_badge);
    frames(2);
    EXPECT_EQ(phone->calls, Lines{"show"});
    play(R"(expect exists pause_continue_text
            key escape
            until free
            frames 1
            expect field mobile_achievement_controller x 1419)");
}

TEST_F(Achievements, WithoutTheServiceAPressOnTheBadgeLogsInAndDoesNotWalk) {
    enter_bedroom();
    show_badge();
    phone->is_available = phone->is_logged_in = false;
    tap(on_badge);
    EXPECT_EQ(phone->calls, Lines{"login"});
    // The second tap on the same point does make a mouse_click, so it was the badge that kept the
    // first press from the room.
    play("expect not exists mouse_click\n expect free\n tap 1308 710\n expect exists mouse_click");
}

TEST_F(Achievements, SteamIsHandedNumberedScreenshots) {
    pixels = true;
    system.size = {1920, 1080};
    enter_bedroom();
    frames(30);
    for (int i = 0; i < 2; ++i) {
        steam->wants_screenshot = true;
        frames(2);
    }
    // Numbers count up from 1, one file for each request. Steam is told the window's size,
    // although the picture in the file is 1366 wide.
    EXPECT_EQ(steam->screenshots, (Lines{"Vellamore_dream_1.png 1920x1080", "Vellamore_dream_2.png 1920x1080"}));

    const Image seen = screenshot();
    steam->wants_screenshot = true;
    frames();
    const Image saved = decode_png(read_file("Vellamore_dream_3.png"), "screenshot");
    EXPECT_EQ(saved.width, 1366);
    EXPECT_TRUE(saved.pixels == seen.pixels);
}

}  // namespace
}  // namespace vm
