// What the scripts in tests/scripts/frontend/ cannot see or set up.

#include "build_settings.h"
#include "frontend/pause_menu.h"
#include "platform/graphics/graphics.h"
#include "play/player.h"
#include "runtime/saves/notice.h"
#include "support/game_test.h"

namespace vm {
namespace {

// Scripts given to play() drive the game, and the helpers here reach the states that several tests
// start from or read what is on the screen.
class Frontend : public GameTest {
protected:
    // The opening dialogue and the offer to explain the game are marked as done, so that neither
    // stands between the start and the player's control.
    void start_in_bedroom() {
        play(
            "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 global.how_to_play_done=1\n"
            "until free");
    }
    // Goes by way of the pause menu, so it must be called where the escape key opens one.
    void leave_for_menu() { play("key escape\npress pause_exit_text\nexpect room menu"); }

    void open_developer_menu() {
        start();
        // Set before the menu comes up, where the script presses the button to the developer menu.
        globals().g_development_mode = true;
        play("until room menu\npress go_to_dev_menu\nexpect room dev_menu");
    }

    // From room to GUI coordinates: the view's corner is taken off, then the rest is scaled. With
    // a GUI twice as wide as the view, a point 50 to the right of the view's left edge lands at
    // 100. One zoom serves both axes, so view and GUI must have the same proportions.
    static Rect tavi_on_screen() {
        const Rect body = the<player_parent>().drawn_box();
        const Rect view = room_view();
        const double zoom = gui_width() / view.width();
        return Rect{(body.left - view.left) * zoom, (body.top - view.top) * zoom, (body.right - view.left) * zoom,
                    (body.bottom - view.top) * zoom};
    }
    // Empty while there is no note or it has no place yet, so a test that needs the note must
    // check for that. The texts are left blank because only the paper's place is wanted.
    static Rect paper_of_note() {
        const save_notice* note = instance_first<save_notice>();
        return note && note->placed ? lay_out_save_notice({note->x, note->y}, "", "").note : Rect{};
    }

    // The cast is unchecked: the kind must be one of the menu's buttons.
    static std::string label_of(std::string_view kind) { return static_cast<menu_button_parent&>(the(kind)).text; }
    static bool input_on() { return the<mouse_controller_parent>().enabled; }
};

TEST_F(Frontend, EachLanguageComesInWithTheBackButton) {
    play("until room menu");
    const std::string english = label_of("menu_start_text");
    std::set<std::string> labels;
    // Begins at language 1, so each press of the arrow goes one further, and the last wraps from 6
    // to 1. The label is read only once the menu is back.
    for (const int language : {2, 3, 4, 5, 6, 1}) {
        play("press menu_settings_text\npress lang_down_arrow\npress select_level_back");
        EXPECT_EQ(get_savefile_settings("language"), language);
        labels.insert(label_of("menu_start_text"));
    }
    // A set drops duplicates, so six entries mean that no two languages share the label.
    EXPECT_EQ(labels.size(), 6u);

    // One step up from 1 wraps to 6. Left with the backspace key instead of the button, the
    // settings hold the new language while the menu keeps its old label; the restart brings the
    // two together.
    play("press menu_settings_text\npress lang_up_arrow\nexpect settings language 6\nkey backspace");
    EXPECT_EQ(label_of("menu_start_text"), english);
    play("restart\nuntil room menu\nexpect settings language 6");
    EXPECT_NE(label_of("menu_start_text"), english);
}

TEST_F(Frontend, MusicFollowsBothLevelsAndAnEarlyClickFollowsTheSoundLevel) {
    play("until room menu\nframes 2\npress menu_settings_text\npress sound_down_arrow\npress music_down_arrow");
    // Music is scaled by both levels, 0.9 * 0.9 = 0.81, while the click further down follows the
    // sound level alone and stays at 0.9.
    EXPECT_NEAR(sounds().get_volume("snd_menu_loop"), 0.81, 1e-9);
    // The levels now have to come from the saved settings, and the click is asked for only two
    // frames into the menu.
    play("restart\nuntil room menu\nframes 2");
    EXPECT_NEAR(sounds().get_volume("snd_menu_click"), 0.9, 1e-9);
}

TEST_F(Frontend, ASlotThatHasLostItsGlobalFileStartsFromTheDefaults) {
    start_in_bedroom();
    // The slot still counts as in use, but its global values are gone; the missing previous level
    // shows that the defaults took their place.
    map_delete(global_file_of_slot(1));
    play("restart\nuntil room menu\npress menu_continue_text\nuntil room level_1_0\nexpect global previous_level none");

    leave_for_menu();
    // The third slot is busy by the settings alone, as this test has saved nothing in it. Loading
    // it must work all the same.
    set_savefile_settings("savefile_three_busy", 1);
    play(
        "press menu_load_text\nframes 2\npress savefile_box_3\nuntil room level_1_0\nexpect settings current_savefile "
        "3");
}

TEST_F(Frontend, ContinueGoesOnFromTheEarlierCopyWhenTheSavedRoomIsNoRoomOfTheGame) {
    start_in_bedroom();
    ValueMap global = decode_map(read_file("1/global.dat")).value();
    // The record still decodes after this. Only the room that it names is unknown, which is a
    // different case from a damaged file.
    global.insert_or_assign("current_level", "level_9_9");
    write_file("1/global.dat", encode_map(global));
    play(
        "restart\nuntil room menu\npress menu_continue_text\nuntil room level_1_0\nexpect shows "
        "save_notice_earlier_loaded");
}

TEST_F(Frontend, TheNoteOnSavesOutlastsAPause) {
    // Put there before the start, so that the slot cannot be written from the first save on.
    write_file("1", "a file where the slot folder should be");
    start_in_bedroom();
    play("expect shows save_notice_cannot_save\nkey escape\nframes 30\nexpect shows save_notice_cannot_save");
    // The note must also be visible, since an instance that is merely hidden would still exist.
    EXPECT_TRUE(instance_first<save_notice>()->visible);
}

// A pause saves. On a full disk the note comes with it, over the pause menu, where the player may be about to quit:
// out of the way of Tavi as the pause froze her, and gone after its time, as it would be in play. Rooms where no Tavi
// is, the menu and a close-up, have it in its first corner.
TEST_F(Frontend, TheNoteOnSavesComesOverAPauseAndWhereTaviIsNot) {
    // Set before the start, as in the other tests here that compare pictures or count draw calls.
    pixels = true;
    start_in_bedroom();
    play("walk 1250");  // under the note's first corner
    const Rect tavi = tavi_on_screen();
    // The disk has to be full before the key, since it is the save made by the pause that must
    // fail.
    play("disk full\nkey escape\nframes 3\nexpect shows save_notice_cannot_save\nexpect exists pause_exit_text");
    const Rect paper = paper_of_note();
    ASSERT_FALSE(paper.empty()) << "not shown over the pause";
    EXPECT_FALSE(paper.overlaps(tavi));
    play("frames 20");
    const Image with_note = screenshot();
    // The note has already been up for over 20 frames, so waiting its whole time again, at 30
    // frames a second, is certain to outlast it. The pause menu must still be there for the two
    // pictures to be comparable.
    play(fmt::format("frames {}\nexpect exists pause_exit_text", std::lround(save_notice::seconds_shown * 30)));
    EXPECT_FALSE(instance_exists<save_notice>()) << "its time did not run in the pause";
    const Image without_note = screenshot();
    int changed = 0;
    int seen = 0;
    // Compares every eighth pixel in both directions. A paper of 400 by 160 gives 50 * 20 = 1000
    // points, of which more than 500 must differ; some may match by chance where the note's colour
    // is close to what lies behind it.
    for (int y = static_cast<int>(paper.top); y < paper.bottom; y += 8) {
        for (int x = static_cast<int>(paper.left); x < paper.right; x += 8) {
            ++seen;
            if (with_note.at(x, y) != without_note.at(x, y)) ++changed;
        }
    }
    EXPECT_GT(changed, seen / 2) << "the note is not on the screen over the pause";

    const Rect first_corner = lay_out_save_notice({1022, 744}, "", "").note;
    for (const char* script : {"restart\nuntil room menu", "start level_1_0_2 from=level_1_0\nframes 30"}) {
        SCOPED_TRACE(script);
        // The disk is freed first, so that the start can save and only the save below brings up a
        // note. The script comes last and leads to the room under test with the disk already full.
        play(fmt::format("disk free\nstart level_1_0 room_start_dialog_played=1\ndisk full\n{}", script));
        savegame_settings();
        play("frames 3");
        ASSERT_TRUE(instance_exists<save_notice>());
        EXPECT_EQ(paper_of_note().left, first_corner.left);
        EXPECT_EQ(paper_of_note().top, first_corner.top);
    }
}

// The note stands in a corner where Tavi is not, standing or on her way, and stays there while it shows.
TEST_F(Frontend, TheNoteOnSavesStandsWhereTaviIsNot) {
    const struct {
        const char* room;
        const char* way_there;
    } places[] = {
        {"level_1_0", "walk 1250"},  // the bedroom's right end, under the note's first corner
        {"level_1_0", "walk 150"},
        {"level_1_1", "walk 1200"},
        {"level_1_1", "walk 200"},
        {"level_1_0", "walk 150\ntap 1250 600"},  // still on her way to the right as the note comes
    };
    // Each place begins with a fresh start, so that neither Tavi's position nor an earlier note
    // carries over.
    for (const auto& place : places) {
        SCOPED_TRACE(fmt::format("{}, {}", place.room, place.way_there));
        play(
            fmt::format("start {} room_start_dialog_played=1 global.how_to_play_offered=1 global.how_to_play_done=1\n"
                        "until free\n{}\ndisk full",
                        place.room, place.way_there));
        // Saves directly, without a pause, so the room goes on and Tavi can still walk while the
        // note is up.
        savegame();
        ASSERT_TRUE(instance_exists<save_notice>());
        std::optional<Point> first_place;
        // Lasts as long as the note does, with a check after every frame.
        for (int frame = 0; instance_exists<save_notice>(); ++frame) {
            play("frames 1");
            // Looked up again each time, because the frame just run may have removed the note.
            // That ends the loop without a failure.
            const save_notice* note = instance_first<save_notice>();
            if (!note) break;
            const Rect paper = lay_out_save_notice({note->x, note->y}, "", "").note;
            EXPECT_FALSE(paper.overlaps(tavi_on_screen())) << "in frame " << frame;
            // Remembered only after a first frame has run. From then on the note must not move at
            // all, so the comparisons are exact.
            if (!first_place) first_place = Point{note->x, note->y};
            EXPECT_EQ(note->x, first_place->x);
            EXPECT_EQ(note->y, first_place->y);
        }
        // A save that succeeds ends the round, so the next place does not start with a full disk.
        play("disk free");
        savegame();
    }
}

TEST_F(Frontend, ADamagedSettingsFileIsToldFromTheSplashOn) {
    allow_late_textures = false;  // the note's pictures are ready before it is drawn, even in the splash
    write_file(settings_file, "scribbles");
    play("frames 1\nexpect shows save_notice_started_afresh\nuntil room menu\nexpect shows save_notice_started_afresh");
}

TEST_F(Frontend, WithoutASlotTheFirstChapterLeadsToANewGameAndTheOthersNowhere) {
    play("until room menu\nframes 2");
    game().enter("level_selector");
    // The press on the second chapter must change nothing. Had it led away, the button of the
    // first chapter would not be there for the next press.
    play("frames 2\npress select_level_2\npress select_level_1\nexpect room savefile_selector");
}

// The slots' boxes lie under "New game" on a first run, and under "Load game" later.
TEST_F(Frontend, TheSecondTapOfADoubleTapStaysOnTheScreenThatTheFirstOpened) {
    struct Case {
        bool first_run;
        std::string_view button, screen;
    };
    for (const Case& c :
         {Case{true, "menu_start_text", "savefile_selector"}, Case{false, "menu_load_text", "savefile_load"}}) {
        SCOPED_TRACE(c.button);
        // The second case needs a slot in use, which the visit to the bedroom provides before the
        // way back to the menu.
        c.first_run ? play("until room menu") : (start_in_bedroom(), leave_for_menu());
        play("frames 2");
        // Kept as a point, because the button goes away with its screen. The second tap then lands
        // on whatever the new screen has there, which is a slot's box.
        const Point button = the(c.button).position();
        tap(button);
        // Four frames lie between the two taps, as in a quick double tap. Had the second one
        // counted, the room would be the loader by the time of the check.
        frames(4);
        tap(button);
        frames(2);
        play(fmt::format("expect room {}", c.screen));

        // A tap there a moment later is meant.
        frames(15);
        tap(button);
        play("expect room loader");
        if (c.first_run) play("expect settings current_savefile 1");
    }
}

TEST_F(Frontend, TheExitQuestionHasNoAnswersOnIos) {
    system.system_type = SystemType::ios;
    play("until room menu");
    game().enter("exit_game");
    // The parent kind stands for every kind of menu button, so a single check covers both answers.
    play("expect exists menu_exit_main_text\nexpect not exists menu_button_parent");
}

TEST_F(Frontend, LeavingTheRodSceneOrTheEndScreenSwitchesEverythingBackOn) {
    for (const char* room : {"level_3_2", "end_of_ep"}) {
        SCOPED_TRACE(room);
        play(fmt::format("start {}\nframes 120", room));
        // Makes sure that the room had really switched something off or changed the cursor;
        // otherwise the checks after leaving would prove nothing.
        ASSERT_FALSE(globals().g_gui_enabled && get_cursor_state() == cursor_walking);
        leave_for_menu();
        EXPECT_TRUE(globals().g_gui_enabled && globals().g_inventory_enabled && globals().g_cursor_enabled);
        EXPECT_EQ(get_cursor_state(), cursor_walking);
    }
}

TEST_F(Frontend, AResumeLeavesTheInputOffForAScriptedSequence) {
    start_in_bedroom();
    // Stands in for a sequence that has taken control before the pause. The resume must give back
    // the state it found, not simply switch the input on.
    disable_gui();
    play("key escape\npress pause_continue_text\nframes 5");
    EXPECT_FALSE(input_on());

    // Now the other order: the input is on during the pause and goes off right after the resume is
    // pressed. The five frames that follow would reveal a resume that switches it back on late.
    enable_gui();
    play("key escape\npress pause_continue_text");
    disable_gui();
    frames(5);
    EXPECT_FALSE(input_on()) << "the sequence began just after the resume";
}

TEST_F(Frontend, EveryScriptedSequenceSurvivesBeingPausedAgainAndAgain) {
    int frame = 0;
    int pauses = 0;
    bool pausing = false;
    // Called after each frame, including those that the key, the tap and the wait in here run
    // themselves. The flag stops the hook from entering itself, and as it is tested first, those
    // frames are not counted either.
    after_frame = [&] {
        // Pauses at every seventh frame, but only while the GUI is off, which is how a scripted
        // sequence shows.
        if (pausing || ++frame % 7 != 0 || globals().g_gui_enabled || !instance_exists<pause_game>()) return;
        pausing = true;
        key(Key::escape);
        if (instance_exists("pause_continue_text")) {  // unless the room changed in that frame
            frames(3);
            tap(the("pause_continue_text").position());
            ++pauses;
        }
        pausing = false;
    };
    for (const char* part :
         {"new_game", "prologue", "chapter1", "cutscene1", "chapter2", "chapter3", "cutscene2", "chapter4"}) {
        play(fmt::format("include parts/{}.drive", part));
    }
    // Without this the test would also pass if the hook had never managed to pause anything.
    EXPECT_GT(pauses, 100);
}

TEST_F(Frontend, ADiaryThatWaitsForTheOpeningFadeStillOpensAsACloseUpAfterAPause) {
    // No frames are run between the start and the press, so the opening fade is still under way
    // when the diary is asked for. The pause comes in between, and the request has to live through
    // it.
    play(R"(start level_1_0 room_start_dialog_played=1 diary_taken=1 global.how_to_play_offered=1
            press diary
            key escape
            press pause_continue_text
            until exists exit_diary)");
    EXPECT_TRUE(in_close_up());
}

TEST_F(Frontend, ThePauseMenuHasItsBackdropWhileTheGuiIsOff) {
    start_in_bedroom();
    disable_gui();
    play("key escape\nframes 40");
    // After 40 frames the backdrop must have come in fully, although the GUI was off when the
    // pause began.
    EXPECT_NEAR(the<pause_game>().pauseEffectAmount, 1, 0.001);
}

// The card behind the pause screens is whole on the screen: none of its sheets is cut by an edge. Its mask is the
// box of its paper on every frame, without the paper's shadow.
TEST_F(Frontend, ThePauseCardLiesWithinTheScreen) {
    constexpr double margin = 8;
    start_in_bedroom();
    play("key escape\nframes 2");
    // The box is compared with the size of the GUI as it stands, so one pixel of the card counts
    // as one GUI unit from the upper left corner.
    const Rect paper = sprite_named("spr_pause_card").mask.box;
    EXPECT_GE(paper.left, margin);
    EXPECT_GE(paper.top, margin);
    EXPECT_LE(paper.right, gui_width() - margin);
    EXPECT_LE(paper.bottom, gui_height() - margin);
}

TEST_F(Frontend, ThePauseMenuOffersThePhonesAchievements) {
    // Reports that it is available, which is what makes the menu offer the button, and counts how
    // often the achievements are asked for.
    struct Service : PhoneGameService {
        int shown = 0;
        bool available() const override { return true; }
        void show_achievements() override { ++shown; }
    };
    const auto service = std::make_shared<Service>();
    services.phone = service;
    start_in_bedroom();
    // The extra button takes the row at 310, with settings and exit 90 and 180 below it. The tap
    // goes by position and so also proves the place.
    play("key escape\nexpect field pause_settings_text y 400\nexpect field pause_exit_text y 490\ntap 683 310");
    EXPECT_EQ(service->shown, 1);
}

TEST_F(Frontend, TheEndScreenOpensTheMakersPageOnceAVisit) {
    system.system_type = SystemType::macos;
    // Two presses in one visit may open the page only once. The source in its address follows from
    // the system type set above.
    play("start end_of_ep\nframes 30\npress end_of_ep_go_to_fb_button\npress end_of_ep_go_to_fb_button");
    const std::string page = fmt::format("https://{}/game-finished?source=mac&episode=1", build_settings::maker_host);
    EXPECT_EQ(system.opened_urls, std::vector{page});

    // Continuing from the menu leads back to the end screen. That is a new visit, so the button
    // opens the page again and the total becomes two.
    play(
        "expect not exists diary_controller\npress end_of_ep_back_to_menu\npress menu_continue_text\n"
        "until room end_of_ep\npress end_of_ep_go_to_fb_button");
    EXPECT_EQ(system.opened_urls.size(), 2u);
}

TEST_F(Frontend, TheWayBackFromTheEndScreenClicks) {
    play("start end_of_ep\nframes 30\npress end_of_ep_back_to_menu\nexpect room menu\nexpect playing snd_menu_click");
}

// The level's own click, at the sound level, which the flush on the way out would otherwise silence at once.
TEST_F(Frontend, TheWayBackFromThePauseMenuClicks) {
    start_in_bedroom();
    // A level other than full, so that the check below can tell whether the click follows the
    // setting.
    set_savefile_settings("sound_level", 0.5);
    leave_for_menu();
    play("expect playing snd_click");
    EXPECT_EQ(sounds().asset_of("snd_click"), "snd_click_1");
    EXPECT_NEAR(sounds().get_volume("snd_click"), 0.5, 1e-9);
}

// The pause's snapshot holds the picture alone, as in every room, so its menu is not read twice over the words.
TEST_F(Frontend, APauseOnTheEndScreenLooksAsIfNothingWereWrittenThere) {
    pixels = true;
    // Runs the end screen up to its paused picture, with its words or with them destroyed
    // beforehand. Both runs last the same number of frames, so anything that moves stands alike
    // and the pictures can be compared pixel by pixel.
    const auto paused = [&](bool with_words) {
        play("start end_of_ep\nframes 30");
        if (!with_words) {
            for (const char* words : {"end_of_ep_text", "end_of_ep_back_to_menu", "end_of_ep_go_to_fb_button"}) {
                with(words, [](Entity& entity) { entity.destroy(); });
            }
        }
        play("frames 1\nkey escape\nframes 40");  // the snapshot is of the frame drawn last
        return screenshot();
    };
    const Image bare = paused(false);
    EXPECT_TRUE(paused(true).pixels == bare.pixels);
}

// Once its fade has ended, the pause menu stands still, and costs no drawing until something on it changes.
TEST_F(Frontend, TheStillPauseMenuIsNotDrawnAgainUntilAButtonLightsUp) {
    pixels = true;
    start_in_bedroom();
    // Runs one frame, finishes its picture and tells how many draw calls it took.
    const auto draws = [&] {
        play("frames 1");
        game().graphics().finished_picture();
        return game().graphics().draw_calls();
    };
    play("key escape\nframes 40");
    // The first result is dropped, because the count may still include drawing left over from the
    // fade.
    draws();
    EXPECT_EQ(draws(), 0);
    const Image still = screenshot();

    play("point 683 220");  // the resume button
    EXPECT_GT(draws(), 0);
    EXPECT_FALSE(screenshot().pixels == still.pixels);
    // The lit button was drawn once; with the pointer at rest nothing changes any more.
    EXPECT_EQ(draws(), 0);

    // Closing the menu must set the drawing going again.
    play("key escape");
    EXPECT_GT(draws(), 0);
}

TEST_F(Frontend, TheDifficultySelectorsSaveTheChoice) {
    // The choice to press and what the slot's record must hold afterwards: the difficulty, the
    // hint timer and the room to start in. The beginner's choice in the last row stores the same
    // numbers as easy, but starts in the bedroom.
    struct Case {
        std::string_view screen, option;
        int difficulty, timer;
        std::string_view room;
    };
    for (const Case& c : {Case{"difficulty_selector", "difficulty_selector_easy", 0, 200, "prologue"},
                          Case{"difficulty_selector", "difficulty_selector_normal", 1, 500, "prologue"},
                          Case{"difficulty_selector", "difficulty_selector_hard", 2, 1200, "prologue"},
                          Case{"how_to_play_selector", "how_to_play_selector_yes", 0, 200, "level_1_0"}}) {
        SCOPED_TRACE(c.option);
        start_in_bedroom();
        game().enter(c.screen);
        play(fmt::format("frames 2\npress {}\nexpect room loader", c.option));
        // Read from the slot while the loader is still showing, so the choice must have been saved
        // before the next room begins.
        const ValueMap saved = read_slot_record(1);
        EXPECT_EQ(value_in(saved, "difficulty"), c.difficulty);
        EXPECT_EQ(value_in(saved, "next_hint_timer"), c.timer);
        EXPECT_EQ(value_in(saved, "current_level"), c.room);
    }
}

TEST_F(Frontend, DeveloperButtonsStartTheirRooms) {
    struct Case {
        std::string_view button, room;
        int level_reached;
    };
    // Gives the game a slot in use, without which these buttons do nothing, as the next test
    // shows.
    start_in_bedroom();
    for (const Case& c :
         {Case{"start_3_1", "level_3_1", 3}, Case{"start_prologue", "prologue", 3},
          Case{"start_cutscene_1", "cutscene_1_0", 2}, Case{"start", "cutscene_1_0", 2},
          Case{"start_test_room", "test_room", 2}, Case{"end_of_ep_1", "end_of_ep", 2}, Case{"start_5_0", "menu", 5}}) {
        open_developer_menu();
        // The room must also get through its first 30 frames, not merely be entered.
        play(fmt::format("press {}\nuntil room {}\nframes 30\nexpect global level_reached {}", c.button, c.room,
                         c.level_reached));
    }
}

TEST_F(Frontend, DeveloperButtonsWaitForASlotWhichClearingTheSavesProvides) {
    open_developer_menu();
    // With no slot the two start buttons leave the room as it is. Clearing the saves provides one,
    // and the same button then begins a game without a previous level.
    play(R"(press start
            press start_2_0
            expect room dev_menu
            press clear_saves
            expect field clear_saves frame 1
            press start
            until room level_1_0
            expect global previous_level none)");
}

}  // namespace
}  // namespace vm
