/*
 * Drives the diary with scripted presses, taps and frame counts, then checks the instances, the
 * savefile globals and the camera view that result. The fixture starts a bedroom where the diary
 * is already taken, and its open and close helpers check the backdrop themselves, so a test stops
 * making sense at the step that went wrong. A page turn is a tap at a fixed screen point and a
 * wait of 20 frames. The hint tests follow two globals, next_hint_timer for the countdown and
 * current_diary_page for the page, along with the hint_parent cards on show.
 */
#include "support/small_rooms.h"

namespace vm {
namespace {

struct Diary : SmallRooms {
    void bedroom(std::string_view start_words = {}) {
        walking_room(wheelchair, {}, fmt::format("diary_taken=1 {}", start_words));
    }
    void open() { play("press diary\nframes 8\nexpect exists diary_book_backdrop"); }
    void close() { play("press exit_diary\nexpect not exists diary_book_backdrop"); }
    void turn_forward() { play("tap 1002 588\nframes 20"); }
    void turn_back() { play("tap 366 588\nframes 20"); }

    static double timer() { return get_savefile_global("next_hint_timer").number(); }
    // Lists the kinds of the cards that show their own picture. A card still under
    // spr_hint_hidden_mask is left out, so the size of the list grows by one when a hint is
    // revealed.
    static std::vector<std::string> pictures() {
        std::vector<std::string> kinds;
        with<hint_parent>([&](const hint_parent& card) {
            if (!card.shows("spr_hint_hidden_mask")) kinds.emplace_back(card.kind());
        });
        return kinds;
    }
};

TEST_F(Diary, PausesTheRoomUntilItIsClosedInAnyOfThreeWays) {
    // Item 1 fills the slot at 245, 50, which the third way of closing taps. The later check for
    // held -1 shows that this tap closes the diary without also picking the item up.
    bedroom("items=1");
    // The room is not rebuilt between passes, so each way of closing must leave it fit for the
    // diary to open again.
    for (const char* closing : {"press exit_diary", "key d", "tap 245 50"}) {
        SCOPED_TRACE(closing);
        open();
        play("expect not free\nexpect not exists player_parent\ntap 498 350\ntap 280 400\nexpect count hint_parent 2");
        play(closing);
        play("expect free\nexpect count hint_parent 0\nexpect count hint_available_timer 0\nexpect count exit_diary 0");
        play("expect held -1\nexpect not exists mouse_click");
        EXPECT_FALSE(globals().g_first_person_view);
    }
}

TEST_F(Diary, DoesNothingUntilSheHasPickedItUp) {
    // Starts the room directly because bedroom() would set diary_taken=1. The press still moves
    // the how-to-play stage from 7 to 8, while the hint timer stays at 150 for want of a diary.
    walking_room(wheelchair, {}, "global.how_to_play_stage=7");
    play(R"(press diary
            frames 30
            expect free
            expect global next_hint_timer 150
            expect global how_to_play_stage 8
            expect global how_to_play_done 1)");
}

TEST_F(Diary, TurnsOnePageAtATimeBetweenItsCovers) {
    bedroom();
    open();
    turn_back();
    // Turning back on page 1 changes nothing. Of the two quick taps that follow only one counts,
    // giving page 2 and not 3, and four frames later the old cards are gone while the new ones
    // have yet to come.
    play(R"(expect global current_diary_page 1
            expect field diary_page_changer_left alpha 0
            tap 1002 588
            tap 1002 588
            frames 4
            expect count hint_parent 0
            expect count hint_available_timer 0
            until exists level_1_add_puppet_to_oven
            expect global current_diary_page 2)");
    // From page 2 the first two turns reach page 4, and the third finds no further page and leaves
    // it there.
    for (int i = 0; i < 3; ++i) turn_forward();
    play("expect global current_diary_page 4\nexpect field diary_page_changer_right alpha 0");
    turn_back();
    play("expect exists level_1_hint_cat_clock_cloth\nexpect field diary_page_changer_right alpha 1");
}

TEST_F(Diary, HasTheWholeViewAndGivesAZoomBack) {
    bedroom();
    camera_zoom_force(2000);
    // Begins a gradual zoom from 2000 towards 2400, so that the diary opens while the view is
    // still moving.
    camera_zoom(2400);
    play("frames 5\npress diary");
    // Read before the eight frames in which the diary takes the view over, since this is the width
    // that closing has to give back.
    const double width = room_view().width();
    frames(8);
    EXPECT_EQ(room_view().width(), 1366);
    EXPECT_EQ(room_view().height(), 768);
    // 1366 * 9 / 16 is 768.375, and half of that is 384.1875, so the backdrop sits at the middle
    // of the unrounded height.
    EXPECT_NEAR(drive::on_screen(the("diary_book_backdrop").position()).y, 384.1875, 0.001);
    close();
    EXPECT_NEAR(room_view().width(), width, 3);
    EXPECT_NEAR(room_view().height(), width * 9 / 16, 3);
    // The interrupted zoom must carry on after closing, not merely stand at the width it had
    // reached.
    frames(30);
    EXPECT_GT(room_view().width(), width + 30);
}

TEST_F(Diary, WaitsForAFadeAndStillGetsItsView) {
    bedroom();
    camera_zoom_force(2000);
    frames(2);
    fast_fade_out();
    // The helper open() would fail here, as it wants the backdrop within eight frames and the fade
    // holds it back for more than ten.
    play("press diary\nframes 10\nexpect not exists diary_book_backdrop\nuntil exists diary_book_backdrop");
    EXPECT_EQ(room_view().width(), 1366);
    close();
    EXPECT_EQ(room_view().width(), 2000);
}

TEST_F(Diary, ClosesBackIntoTheCloseUpThatItOpenedOver) {
    play(
        R"(start level_1_0 diary_taken=1 room_start_dialog_played=1 missing_dream_catcher_piece_found=1 global.how_to_play_offered=1
            until free
            use 1_0_cat_clock
            frames 5)");
    // The close-up's own hint has to vanish under the diary and return after it, with
    // g_first_person_view still set. In a plain room the same flag must be false after closing.
    for (const char* closing : {"press exit_diary", "tap 1300 700"}) {
        open();
        play(fmt::format("expect not exists 1_0_cat_clock_hint\n{}\nframes 5", closing));
        play("expect exists 1_0_cat_clock_hint\nexpect not exists player_parent");
        EXPECT_TRUE(globals().g_first_person_view);
    }
    play("press 1_0_exit_hint\nexpect free");
}

TEST_F(Diary, AHintGoesFromCountdownThroughQuestionToPictureAndIsKept) {
    // With the water already added one of the page's two cards shows its picture, and a timer of 3
    // brings the coin for the other one soon.
    bedroom("kettle_water_added=1 global.next_hint_timer=3");
    open();
    EXPECT_EQ(pictures().size(), 1);
    // Answering no takes the question away and brings the coin back with nothing bought, so the
    // same offer can be taken up again. After yes the card keeps its mask for nine frames, and
    // only later stands at full alpha with its picture.
    play(R"(expect count hint_available_timer 1
            expect count unlock_hint_coin 0
            until exists unlock_hint_coin
            expect count hint_available_timer 0
            frames 5
            press unlock_hint_coin
            frames 8
            press unlock_hint_no
            frames 8
            expect count unlock_hint_coin 1
            expect count unlock_hint_text 0
            expect count unlock_hint_yes 0
            expect global level_1_hint_boil_water_in_kettle_bought 0
            press unlock_hint_coin
            frames 8
            press unlock_hint_yes
            frames 9
            expect sprite level_1_hint_boil_water_in_kettle spr_hint_hidden_mask
            frames 8
            expect field level_1_hint_boil_water_in_kettle alpha 1
            expect count unlock_hint_no 0
            expect global current_diary_page 1)");
    EXPECT_EQ(pictures().size(), 2);
    // Buying sets the countdown back to 150, and the frames run since then have taken about 0.6
    // off it.
    EXPECT_NEAR(timer(), 149.4, 0.1);
    turn_forward();
    play("expect count hint_available_timer 0");

    // The restart and the load show that the bought picture and the new countdown come back from
    // the savefile and do not live only in the running game.
    play("restart");
    create_and_load_savefile();
    go_to_room_with_loader("none", "level_1_9");
    play("until room level_1_9\nuntil free");
    open();
    play("expect global current_diary_page 1");
    EXPECT_EQ(pictures().size(), 2);
    EXPECT_GT(timer(), 145);
}

TEST_F(Diary, HastyTapsAskOnceAndAnswerOnceAndATurnWithdrawsTheQuestion) {
    bedroom("global.next_hint_timer=0");
    open();
    play("tap 498 290\ntap 498 290\nframes 8\nexpect count unlock_hint_yes 1");
    turn_forward();
    play("expect count unlock_hint_text 0\nexpect count unlock_hint_no 0");
    turn_back();
    // Yes and no are pressed with no frames between them. The first answer stands: no would have
    // brought the coin back, but there is no coin and one picture is revealed.
    play(R"(press unlock_hint_coin
            frames 8
            press unlock_hint_yes
            press unlock_hint_no
            frames 20
            expect count hint_available_timer 0
            expect count unlock_hint_coin 0)");
    EXPECT_EQ(pictures().size(), 1);
}

TEST_F(Diary, AnOfferTakesItsOwnTapsAndATurnTakesACardThatIsStillRevealing) {
    for (const char* steps : {"", "kettle_water_added=1"}) {
        bedroom(fmt::format("global.next_hint_timer=0 {}", steps));
        open();
        play("press unlock_hint_coin");
        // None of the three may overlap a page area, or a tap meant for the offer could turn the
        // page as well.
        for (const char* offer : {"unlock_hint_coin", "unlock_hint_yes", "unlock_hint_no"}) {
            EXPECT_FALSE(the(offer).meeting("diary_book_page_left") || the(offer).meeting("diary_book_page_right"))
                << offer;
        }
        play("frames 8\npress unlock_hint_yes");
        // Turns straight after yes, while the card is still being revealed. Exactly two cards
        // afterwards means that none from the old page has stayed behind.
        turn_forward();
        play("expect count hint_parent 2\nexpect exists level_1_hint_key_window");
    }
}

TEST_F(Diary, TheOfferFitsItsCardInEveryLanguage) {
    bedroom();
    // The mask's width less 20 is the space for the offer's text. text_size() gives the unscaled
    // width, so it is multiplied by the scale before comparing.
    const double room = sprite_named("spr_hint_hidden_mask").width() - 20;
    for (int language = 1; language <= 6; ++language) {
        set_savefile_settings("language", language);
        translator_init();
        for (const auto& [key, scale] : {std::pair{"diary_unlock_hint", 0.7}, {"unlock_hint_label", 0.75}}) {
            EXPECT_LE(text_size(translate(key), label_style).x * scale, room) << translate(key);
        }
    }
}

TEST_F(Diary, NumbersPastTheirEndShowTheLastThatThereIs) {
    bedroom("global.erasers_count=1000");
    EXPECT_TRUE(the("eraser").on_last_frame());
    open();
    // Level 1 ends at page 4, so page 5 must act as the last page and leave the right-hand arrow
    // hidden.
    set_savefile_global("current_diary_page", 5);
    play("frames 5\nexpect field diary_page_changer_right alpha 0");
}

TEST_F(Diary, ItsScriptsAnswerToTheirNames) {
    // Script names do not follow one pattern: the well handle has "hint" in its done script but
    // not in its active one, and the bought key says "part_2" where the scripts say "p2". A name
    // built by rule therefore throws.
    walking_room(girl, {}, "water_pump_fixed=1 global.level_3_hint_apple_and_branch_part_2_bought=1", 3);
    EXPECT_TRUE(run_hint_script("level_3_hint_well_handle_is_done"));
    EXPECT_FALSE(run_hint_script("level_3_well_handle_is_active"));
    EXPECT_TRUE(run_hint_script("level_3_hint_apple_and_branch_p2_is_unlocked"));
    EXPECT_FALSE(run_hint_script("level_3_hint_apple_and_branch_p2_is_done"));
    EXPECT_THROW(run_hint_script("level_3_hint_well_handle_is_active"), FatalError);
    open();
    run_hint_script("diary_level_3_content_page_7");
    play("expect exists level_3_hint_pledge");
}

TEST_F(Diary, TheCoolDownFollowsRealTimeWhateverTheFrameRate) {
    bedroom();
    open();
    // Every rate runs ten seconds, from 600 frames at 60 down to 10 frames at 1, and must take off
    // 10.8, or 1.08 a second. The four passes use 43.2 of the starting 150, so none of them
    // reaches zero.
    for (const int rate : {60, 30, 7, 1}) {
        seconds_per_frame = 1.0 / rate;
        const double before = timer();
        frames(10 * rate);
        EXPECT_NEAR(before - timer(), 10.8, 0.001) << rate;
    }
    // One frame this long would take off 1080, far more than is left, so the timer has to stop at
    // 0 and not go negative.
    seconds_per_frame = 1000;
    play("frames 1\nexpect global next_hint_timer 0");
}

TEST_F(Diary, OpensAtTheCardThatWaits) {
    struct Case {
        int level;
        const char* start_words;
        int page;
        int cards;
        bool offers;
        bool any_active;
    };
    // In the second row the hint is bought but its step is not done: the diary opens at that
    // hint's page, 1, with two cards and no countdown. The fourth row has no countdown either, yet
    // a hint is active, so the two flags must be checked apart.
    const Case cases[] = {
        {1, "diary_taken=1 kettle_water_added=1 kettle_placed_on_oven=1", 2, 2, true, true},
        {1, "diary_taken=1 global.level_1_hint_kettle_and_jug_bought=1", 1, 2, false, false},
        {2, "flying_balloon_taken=1 global.level_2_hint_baloon_bought=1", 2, 2, false, true},
        {2, "flying_balloon_taken=1 balloon_added_to_balloons=1 bridge_fixed=1 star_riddle_resolved=1", 3, 2, true,
         true},
        {4, "flower_added=1", 1, 1, true, true},
        {4, "flower_added=1 candle_added=1 cemetery_done=1 mirror_fixed=1", 2, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start_words);
        walking_room(girl, {}, c.start_words, c.level);
        EXPECT_EQ(diary_hint_is_any_active(), c.any_active);
        open();
        EXPECT_EQ(current_diary_page(), c.page);
        EXPECT_EQ(instance_number<hint_parent>(), c.cards);
        EXPECT_EQ(instance_exists("hint_available_timer"), c.offers);
    }
}

TEST_F(Diary, EveryCardIsOnItsPageAndReadsKeysThatExist) {
    start();
    std::vector<std::string> seen, wanted;
    for (const HintRow& row : hint_rows()) {
        wanted.emplace_back(row.kind);
        EXPECT_TRUE(default_global_map().contains(row.bought_key)) << row.kind;
        // A row may leave step flags empty. Those are skipped, and the others must be keys of the
        // level's default map.
        for (const std::string_view flag : row.step_flags) {
            EXPECT_TRUE(flag.empty() || default_level_map(row.level).contains(flag)) << flag;
        }
    }
    for (const int level : {1, 2, 3, 4}) {
        walking_room(girl, {}, level == 1 ? "diary_taken=1" : level == 4 ? "cemetery_done=1" : "", level);
        // Buying every hint uncovers every card. Otherwise pictures() would pass over the masked
        // ones and the list would come out short.
        for (const HintRow& row : hint_rows()) set_savefile_global(row.bought_key, 1);
        open();
        for (int page = 1; page <= get_current_max_page(); ++page) {
            std::ranges::copy(pictures(), std::back_inserter(seen));
            EXPECT_EQ(the<hint_parent>().x, get_page_left_x());
            turn_forward();
        }
    }
    // Compares order as well as content, so a card that is missing, repeated or on the wrong page
    // fails, and hint_rows() has to stay sorted by level and page.
    EXPECT_EQ(seen, wanted);
}

}  // namespace
}  // namespace vm
