/*
 * Checks the words on screen: bubbles beside her, captions without her, and conversations split
 * into pages. Remarks are made directly or from a thing's click, and the tests then follow how
 * long they last, what removes them and where they are drawn. The last fixture compares actual
 * pixels, to show that a box destroyed as a pause begins is not caught in the pause's snapshot.
 */
#include "support/small_rooms.h"

namespace vm {
namespace {

using Speech = SmallRooms;

// Joins the copies with nothing between them, so a piece that needs a space must bring its own.
// Zero times gives an empty string.
std::string repeated(std::string_view piece, int times) {
    std::string whole;
    for (int i = 0; i < times; ++i) whole += piece;
    return whole;
}

TEST_F(Speech, ABubbleOutlastsTheTapThatMadeItAndNotTheNext) {
    walking_room(girl, point("test_thing", 400, 600));
    // Both remarks come from one click. The second replaces the first, and 300 frames do not end
    // it, though a caption is gone after 126.
    thing().on_click = [] {
        player_speak("random_text_1");
        player_speak("random_text_2");
    };
    play(R"(use test_thing
            frames 300
            expect count text 1
            expect shows random_text_2
            tap 800 150
            expect not exists text)");
}

TEST_F(Speech, ABubbleIsSeenWholeWhereverSheStands) {
    walking_room();
    for (const double width : {1000, 1366, 2200}) {
        // 30 and 2370 test the two ends of the room, while 1875 and 1885 lie on either side of
        // 1880, past which the bubble changes to its left form.
        for (const double x : {30, 1875, 1885, 2370}) {
            camera_zoom_force(width);
            player_set_x(x);
            frames(60);
            const text& bubble = text_small(repeated("a long remark ", 12));
            EXPECT_EQ(bubble.dialog_type, x > 1880 ? text::Type::left : text::Type::right);
            const Rect box = bubble.box_in_view();
            // The bubble must also keep clear of the top 135 of the screen. Checking two opposite
            // corners is enough for an upright rectangle.
            const Rect below_bar{0, 135, gui_width(), gui_height()};
            EXPECT_TRUE(below_bar.contains(drive::on_screen({box.left, box.top})) &&
                        below_bar.contains(drive::on_screen({box.right, box.bottom})))
                << "at " << x << " in a view of " << width;
        }
    }
}

TEST_F(Speech, WithoutHerARemarkIsACaption) {
    walking_room();
    // With no player to hang a bubble on, player_speak() must fall back to the riddle type.
    tavi().destroy();
    player_speak("random_text_1");
    EXPECT_EQ(the<text>().dialog_type, text::Type::riddle);
}

TEST_F(Speech, ACaptionExpiresAndAnUrgentOneHoldsForTwoFrames) {
    close_up_room(point("test_thing", 700, 400));
    thing().priority = Priority::high;
    thing().on_click = [] { player_speak("random_text_1"); };
    play("press test_thing");
    // The click gave its caption high priority, so a normal one is refused for now and
    // text_riddle() returns null. Two frames after the second press it is accepted.
    EXPECT_FALSE(text_riddle("too soon", Priority::normal));
    play("frames 125\nexpect shows random_text_1\nframes 1\nexpect not exists text\npress test_thing\nframes 2");
    EXPECT_TRUE(text_riddle("in time", Priority::normal));
    play("frames 2\ntap 200 400\nexpect not exists text");
}

TEST_F(Speech, AConversationTakesOneTapOnItsWindowForEachPage) {
    // 120 words are too many for one page, so "first" takes two taps to get through and "second" a
    // third.
    write_file("english.lang", language_file("first=" + repeated("word ", 120) + "\nsecond=The end.\n"));
    walking_room();
    conversation({{"first", Avatar::mother}, {"second", Avatar::tavi_awake}});
    conversation({{"second", Avatar::moon_sad}});
    // This tap falls outside the window. It must neither turn a page nor leave a mark for her to
    // walk to.
    play(R"(frames 2
            expect count conversation_dialog 2
            tap 683 600
            expect count conversation_dialog 2
            expect not exists mouse_click)");
    EXPECT_TRUE(front_conversation_page()->text.starts_with("word"));
    play("tap 683 140\nexpect shows first\ntap 683 140\nexpect shows second\nexpect not free");
    EXPECT_EQ(front_conversation_page()->avatar_id, Avatar::tavi_awake);
    play("tap 683 140\nexpect free\nexpect not exists mouse_click");
}

TEST_F(Speech, PagesBreakAfterEightLinesAndLoseNothing) {
    walking_room();
    const std::string line = repeated("m", 20);  // two do not fit side by side
    const std::string eight_lines = repeated(line + " ", 7) + line;
    // Exactly eight lines stay on one page without any marks. A ninth starts a second page, with
    // an ellipsis on both sides of the break.
    EXPECT_EQ(conversation_pages(eight_lines), std::vector{eight_lines});
    EXPECT_EQ(conversation_pages(eight_lines + " " + line), (std::vector{eight_lines + "…", "…" + line}));
    // In Polish a page does not end in "z" any more than a line does.
    set_savefile_settings("language", 2);
    translator_init();
    EXPECT_EQ(conversation_pages(eight_lines + " z " + line), (std::vector{eight_lines + "…", "…z " + line}));

    // One endless word, in letters of one to three bytes.
    for (const std::string_view letter : {"w", "ż", "—"}) {
        const auto pages = conversation_pages(repeated(letter, 1500));
        // More than two pages means that at least one middle page carries an ellipsis at both
        // ends.
        ASSERT_GT(pages.size(), 2);
        std::size_t letters = 0;
        for (std::string_view page : pages) {
            EXPECT_LE(text_size(page, {.font = fnt_default, .line_height = 24, .wrap_width = 500}).y, 9 * 24);
            // The ellipsis is three bytes long in UTF-8, hence the 3.
            if (page.starts_with("…")) page.remove_prefix(3);
            if (page.ends_with("…")) page.remove_suffix(3);
            // Rebuilds the page from whole letters. If a break had cut "ż" between its two bytes,
            // the strings would differ.
            EXPECT_EQ(page, repeated(letter, static_cast<int>(page.size() / letter.size())));
            letters += page.size() / letter.size();
        }
        EXPECT_EQ(letters, 1500);
    }
    // A lone 0x80 is a continuation byte with no lead byte before it, so no letter boundary can be
    // found, and the split must still finish and return something.
    EXPECT_FALSE(conversation_pages(repeated("\x80", 3000)).empty());
}

// Pauses at once when asked, and shows its snapshot as it is.
struct still_picture : Kind<"still_picture", pause_obj_parent> {
    // Off at creation, so that the test can switch it on in the same frame in which it destroys
    // the text.
    bool wanted = false;

    void create() override {
        pause_init();
        // With no fade the snapshot appears at full strength, and its pixels can be compared
        // exactly.
        pause_set_fade_time(0);
    }
    void step() override {
        if (wanted) game_pause_real();
    }
    void draw_gui() override { pause_draw_background(0, 0); }
};

class SpeechAndPause : public SmallRooms {
protected:
    SpeechAndPause() {
        content.add<still_picture>();
        pixels = true;
    }

    // Scales from screen units to the size of the shot: if the shot were 683 wide for a screen of
    // 1366, x 400 would be read at 200.
    Pixel seen_at(Point gui) {
        const Image shot = screenshot();
        return shot.at(static_cast<int>(gui.x * shot.width / gui_width()),
                       static_cast<int>(gui.y * shot.height / gui_height()));
    }
};

// As in the cat clock's close-up: the tap that opens it takes the last remark away, in the frame of the snapshot.
TEST_F(SpeechAndPause, ABoxThatGoesAsThePauseBeginsIsNotInItsSnapshot) {
    for (const bool caption : {false, true}) {
        caption ? close_up_room() : walking_room();
        const auto speak = [&]() -> text& {
            return caption ? *text_riddle("A spare ring!", Priority::normal) : text_small("A spare ring!");
        };
        // This first remark is made only to find where the box lies. It is removed again before
        // the pixels behind it are read.
        const Rect box = speak().box_in_view();
        const Point middle = drive::on_screen({box.centre().x, box.top + 4});  // above the words
        const Point tail = drive::on_screen({box.left + (caption ? 25 : 10), box.bottom + 4});
        destroy_instance<text>();
        frames(2);
        const Pixel behind = seen_at(middle);
        const Pixel behind_tail = seen_at(tail);

        speak();
        frames(5);
        const Pixel white{255, 255, 255, 255};
        // Both points must really lie on the white box and its tail. Otherwise the final
        // comparison would pass without having tested anything.
        ASSERT_EQ(seen_at(middle), white);
        ASSERT_EQ(seen_at(tail), white);
        destroy_instance<text>();
        instance_create<still_picture>(0, 0, "Things").wanted = true;
        frames(2);
        EXPECT_EQ(seen_at(middle), behind) << (caption ? "caption" : "bubble");
        EXPECT_EQ(seen_at(tail), behind_tail) << (caption ? "caption" : "bubble");
    }
}

}  // namespace
}  // namespace vm
