// The rating request: five stars and a way out, over the paused rooftops. Any answer is the last.

#include "build_settings.h"
#include "frontend/frontend.h"
#include "play/buttons.h"
#include "play/gui.h"

namespace vm {
namespace {

constexpr std::string_view category = "RATING";
constexpr std::string_view star_kinds[] = {"rating_start_1", "rating_start_2", "rating_start_3", "rating_start_4",
                                           "rating_start_5"};
constexpr int star_count = std::size(star_kinds);

// Alarm numbers of rating_request_controller. take_answer() receives one of the two closing
// alarms, while show_alarm is set from outside the request.
enum { close_alarm, show_alarm, close_and_rate_alarm };

// Reports the answer, remembers that there was one, and has the request closed after that many frames.
void take_answer(std::string_view action, int closing_alarm, int frames) {
    // The answer is saved here, before the closing alarm has run, so it is kept even if the game
    // ends while the request is still up.
    report_event(category, action);
    set_savefile_settings("rating_given", 1);
    savegame_settings();
    // The alarm belongs to the controller because close() destroys the pressed element itself,
    // while the controller stays.
    with("rating_request_controller", [&](Entity&) { event_run_alarm(closing_alarm, frames); });
}

struct rating_elements_parent : Kind<"rating_elements_parent"> {
    double before_hover_alpha = 0.7;
    bool pressed = false;
    bool hover = false;

    void create() override {
        hold_frame(0);
        y = 500;
    }

    // Virtual because the skip label is pressed by the extent of its text rather than by a sprite.
    // under_pointer() goes through it, so hover and presses agree on the same area.
    virtual Rect box() const { return sprite_box(*this); }
    bool under_pointer() const { return box().contains(pointer_in_gui()); }

    void step() override { hover = under_pointer(); }
    void draw() override {}
    void draw_gui() override { draw_self({.alpha = hover ? 1 : before_hover_alpha}); }
};

struct rating_main_text : Kind<"rating_main_text", rating_elements_parent> {
    std::string text;

    // Does not call the parent's create(), which would only hold a sprite frame and set the y of
    // the star row.
    void create() override {
        text = translate("rating_main_text");
        move_to({gui_width() / 2, 210});
    }

    void draw_gui() override { draw_text(x, y, text, message_style); }
};

struct rating_continue_text : Kind<"rating_continue_text", rating_elements_parent> {
    std::string text;

    void create() override {
        text = translate("rating_skip");
        move_to({gui_width() / 2, 685});
    }

    Rect box() const override { return text_button_box(position(), text); }
    void draw_gui() override { draw_text_button(position(), text, hover, 0.7); }

    void global_left_pressed() override {
        if (under_pointer()) take_answer("screen left without giving rating", close_alarm, 1);
    }
};

class Star : public rating_elements_parent {
public:
    explicit Star(int number) : number_(number) {}

    void create() override {
        rating_elements_parent::create();
        // Star 3 stands in the middle and the others 130 apart: star 1 at -260 from the centre,
        // star 5 at +260.
        x = gui_width() / 2 + (number_ - 3) * 130;
    }

    void global_left_pressed() override {
        // A star counts once. During the frames before the request closes, a second press on it
        // reports nothing more.
        if (pressed || !under_pointer()) return;
        pressed = true;
        // Lights this star and those below it: a press on star 3 switches stars 1 to 3 to frame 1.
        // They must all exist, which show() sees to by creating the five together.
        for (int i = 0; i < number_; ++i) the(star_kinds[i]).hold_frame(1);
        // Only the fifth star leads on to the store page. The 15 frames leave the lit stars in
        // view for a moment before close() removes them.
        take_answer(fmt::format("{} stars rating clicked", number_),
                    number_ == star_count ? close_and_rate_alarm : close_alarm, 15);
    }

private:
    int number_;
};

// Waits in every story room; the rooftops set its show alarm.
struct rating_request_controller : Kind<"rating_request_controller">, Pauser {
    bool disable_ads_show = false;  // while the request shows

    void create() override {
        pause_init(question_look);
        pause_add_dont_pause_object("inventory");
    }

    void alarm(int number) override {
        if (number == show_alarm) {
            show();
            return report_event(category, "Rate game request screen shown");
        }
        // Both closing alarms end up here, so the game has been resumed before the store page is
        // opened.
        close();
        if (number == close_and_rate_alarm) game().system.open_url(std::string(build_settings::store_page));
    }

    void show() {
        disable_ads_show = true;
        game_pause_ads();
        // A lower depth is drawn later, which puts the elements over the background that this
        // controller draws.
        const double in_front = depth - 1000;
        instance_create_depth_single<rating_main_text>(0, 0, in_front);
        instance_create_depth_single<rating_continue_text>(0, 0, in_front);
        for (int i = star_count - 1; i >= 0; --i) instance_create_depth_single(0, 0, in_front, star_kinds[i]);
    }

    void close() {
        disable_ads_show = false;
        // The texts and the stars all derive from this kind, so naming it covers the whole
        // request.
        destroy_instance<rating_elements_parent>();
        game_resume();
    }

    void key_pressed(Key key) override {
        // In development mode R shows the request, or closes it if it is up. Closing goes through
        // the alarm that the skip label uses, but no answer is recorded.
        if (key != Key{'R'} || !globals().g_development_mode) return;
        if (disable_ads_show) return set_alarm(close_alarm, 1);
        show();
    }

    void draw_gui() override { pause_draw_background(0, 0); }
};

}  // namespace

void register_rating(Content& content) {
    content.add<rating_request_controller>();
    content.add<rating_elements_parent>();
    content.add<rating_main_text>();
    content.add<rating_continue_text>();
    // Star has no kind name of its own; each row supplies one. The number must be i + 1, since
    // Star uses it both for its place and to count through star_kinds.
    for (int i = 0; i < star_count; ++i) content.add_row<Star>(star_kinds[i], "spr_rating_star", i + 1);
}

}  // namespace vm
