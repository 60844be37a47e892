// The book: opening it, turning its pages and closing it.

#include "play/diary/diary.h"

#include "play/diary/hint_cards.h"
#include "play/gui.h"
#include "play/inventory.h"
#include "play/taps.h"

namespace vm {
namespace {

constexpr Point book_view{1366, 768};
constexpr double page_fade = 0.25;
constexpr double content_depth = 10;
constexpr double resting_page_depth = 5;
constexpr double turning_page_depth = 6;
constexpr int tutorial_diary_stage = 7;

// The book is laid out on a sheet of 1920 by 1080.
Point in_view(Point design) { return Point{get_camera_x(), get_camera_y()} + design * (book_view.x / 1920); }

// The sheet is scaled by 1366 / 1920, about 0.71, so the left anchor's 700 lies about 498 to the
// right of the camera's edge. The result moves with the camera and is steady only while the camera
// stands still.
Point anchor(PageSide side) { return in_view({side == PageSide::left ? 700.0 : 1220.0, 490}); }

// A full fade takes four steps of 0.25. The clamp makes it end exactly on 0 or 1.
void fade(Entity& entity, bool in) {
    entity.image_alpha = std::clamp(entity.image_alpha + (in ? page_fade : -page_fade), 0.0, 1.0);
}

struct diary_book_backdrop : Kind<"diary_book_backdrop"> {};

struct diary_page_frame : Kind<"diary_page_frame"> {
    void step() override { fade(*this, !diary_page_is_turning()); }
};

// An arrow only shows the way: it is the page under it that takes the press.
struct PageArrow : Entity {
    void show(bool there_is_a_page) {
        fade(*this, !diary_page_is_turning());
        if (!there_is_a_page) image_alpha = 0;
    }
};

// Only the sign of pages counts. With a last page of 4, page 4 refuses a turn to the right, and
// page 1 refuses one to the left.
bool can_turn(int pages) {
    return pages < 0 ? current_diary_page() > get_level_start_page() : current_diary_page() < get_current_max_page();
}

struct diary_page_changer_left : Kind<"diary_page_changer_left", PageArrow> {
    void create() override {
        image_xscale = -1;
        // Runs one step at once, so an arrow that has no page to lead to is invisible from the
        // start.
        step();
    }
    void step() override { show(can_turn(-1)); }
};

struct diary_page_changer_right : Kind<"diary_page_changer_right", PageArrow> {
    void create() override { step(); }
    void step() override { show(can_turn(+1)); }
};

struct diary_book_page_left_fake : Kind<"diary_book_page_left_fake"> {
    void create() override { hold_frame(0); }
};

struct diary_book_page_right_fake : Kind<"diary_book_page_right_fake"> {};

// One half of the open book, whose own animation is the turning leaf. A nonzero image_speed is
// what diary_page_is_turning() reads, and while it lasts arrows, frame and contents fade out and
// no second turn can start.
struct TurningPage : parent_item {
    void create() override {
        parent_item::create();
        cursor_to_use = CursorKind::use;
        highlight_enabled = false;
        hold_frame(0);
    }

    void animation_end() override { hold_frame(0); }

    // The other half goes back to depth 5 and this one to 6, so the moving leaf passes over it;
    // both may have been raised by earlier turns. The new page number is stored and saved as the
    // turn starts, not when it ends.
    void press(int pages, std::string_view other_page) {
        if (!diary_page_is_turning() && can_turn(pages)) {
            with(other_page, [](Entity& other) { other.depth = diary_depth(resting_page_depth); });
            depth = diary_depth(turning_page_depth);
            image_speed = 1;
            set_savefile_global("current_diary_page", current_diary_page() + pages);
            savegame_global();
        }
        // Runs for a refused turn as well, so the press handling of parent_item does not depend on
        // whether there is a page.
        parent_item::left_pressed();
    }
};

struct diary_book_page_left : Kind<"diary_book_page_left", TurningPage> {
    void left_pressed() override { press(-1, "diary_book_page_right"); }
};

struct diary_book_page_right : Kind<"diary_book_page_right", TurningPage> {
    void left_pressed() override { press(+1, "diary_book_page_left"); }
};

// Existence is tested apart from turning, because diary_page_is_turning() is also false when the
// pages are missing.
bool pages_lie_open() {
    return instance_exists<diary_book_page_left>() && instance_exists<diary_book_page_right>() &&
           !diary_page_is_turning();
}

struct diary_text_entry : Kind<"diary_text_entry"> {
    std::string text;

    void create() override {
        debug_log("{}: instance created", kind_name);
        // Starts invisible and gains its alpha from fade_with_page() in the steps that follow.
        image_alpha = 0;
    }

    void step() override { fade_with_page(*this); }

    void draw() override {
        draw_text(x, y, text,
                  {.font = fnt_default_small,
                   .color = c_black,
                   .alpha = image_alpha,
                   .across = Align::centre,
                   .line_height = 21,
                   .wrap_width = 400});
    }
};

struct exit_diary : Kind<"exit_diary"> {
    void left_pressed() override {
        auto* book = instance_first<diary_controller>();
        // A press counts only while the book is shown, so the resume alarm cannot run twice for
        // one opening.
        if (!book || !book->show_diary) return;
        // Runs the alarm's code on the controller right here instead of counting down to it, so
        // the room and camera are back before show_diary falls. The book's parts themselves go in
        // the controller's next step, through remove_book().
        perform(*book, &Entity::alarm, book->resume_alarm);
        enable_gui();
        book->show_diary = false;
        // Or the room that has just woken would take the same tap, and a close-up under the book would close too.
        game().input.spend_press();
    }

    void key_pressed(Key key) override {
        if (key == Key{'D'}) left_pressed();
    }
};

// A larger in_front lies nearer to the viewer, since diary_depth() subtracts it.
struct BookPart {
    std::string_view kind;
    Point design;
    double in_front;
};

// Both build_book() and remove_book() walk this table, so a part added here is also taken away
// again. The turning depth of 6 has to stay between the resting pages at 5 and the contents at 10.
constexpr BookPart book_parts[] = {
    {diary_book_backdrop::kind_name, {960, 540}, 1},
    {diary_page_frame::kind_name, {960, 490}, content_depth},
    {diary_page_changer_left::kind_name, {514, 827}, content_depth},
    {diary_page_changer_right::kind_name, {1408, 827}, content_depth},
    {diary_book_page_left_fake::kind_name, {1010, 560}, 3},
    {diary_book_page_right_fake::kind_name, {1010, 560}, 4},
    {diary_book_page_left::kind_name, {1010, 560}, resting_page_depth},
    {diary_book_page_right::kind_name, {1010, 560}, resting_page_depth},
};

// Called in every step while the book is shown, so it must not pile up copies; the creators used
// here make a part just when it is not there yet. The positions come from the camera, which has to
// be fitted to the book beforehand.
void build_book() {
    diary_load_level_hints(get_current_level_index());
    for (const BookPart& part : book_parts) {
        const Point at = in_view(part.design);
        instance_create_depth_single(at.x, at.y, diary_depth(part.in_front), part.kind);
    }
    const Point corner = in_view({110, 970});
    instance_create_layer_single<exit_diary>(corner.x, corner.y, "GUI_buttons_bottom");
}

// Runs in every step while the book is closed, mostly with nothing to remove. Texts, cards and the
// exit are not in book_parts and are named separately.
void remove_book() {
    for (const BookPart& part : book_parts) destroy_instance(part.kind);
    destroy_instance<diary_text_entry>();
    remove_hints();
    destroy_instance<exit_diary>();
}

// Sets the size alone. The controller's step still has to call apply_view() for it to take effect.
void fit_view_to_book() {
    camera& view = the<camera>();
    view.camera_view_width = book_view.x;
    view.camera_view_height = book_view.y;
}

void end_tutorial() {
    destroy_instance("level_1_how_to_play_click_on_dairy_for_help");
    // Moves the stage from 7 to 8, so the next press on the icon no longer matches
    // tutorial_diary_stage.
    savefile_global_set("how_to_play_stage", tutorial_diary_stage + 1);
    savefile_global_set("how_to_play_done", 1);
    savegame_global();
}

void create_page_content(std::string_view content, PageContent type, PageSide side) {
    type == PageContent::text ? create_diary_text_page_entry(content, side) : create_diary_hint_page(content, side);
}

}  // namespace

void diary_controller::create() {
    pause_init(close_up_look);
    pause_id = kind_name;

    // Raises a stored page below the first one, such as 0, to page 1, since can_turn() would
    // otherwise start from a page that is not in the book.
    if (current_diary_page() < get_level_start_page())
        savefile_global_set("current_diary_page", get_level_start_page());
}

// Undoes what step() did to the room. The width held at opening is forced first and the old target
// set after it, so an interrupted easing goes on: opened at 1200 on the way to 960, the view
// returns to 1200 and then heads for 960.
void diary_controller::alarm(int) {
    game_resume();
    camera_start();
    const diary& icon = the<diary>();
    camera_zoom_force(icon.camera_view_width_holder);
    camera_zoom(icon.camera_zoom_holder);
    enable_gui();
}

void diary_controller::key_pressed(Key key) {
    if (globals().g_development_mode && key == Key{'E'}) savefile_global_set("erasers_count", 1);
}

void diary_controller::global_left_pressed() {
    fpp_exit_init();
    fpp_exit_collision_check(diary_book_backdrop::kind_name);
    fpp_exit_try(exit_diary::kind_name);
}

// Acts on show_diary anew in each step, so opening and closing need no more than a change of that
// flag. Nothing is built or removed while a fade_out exists.
void diary_controller::step() {
    if (instance_exists<fade_out>()) return;
    if (!show_diary) return remove_book();

    // Not before the room is paused, or a tap would act on any of its things from afar.
    globals().g_first_person_view = true;
    // The camera may have eased on since the icon was tapped, and once stopped it no longer sets the view itself.
    camera_stop();
    // The size comes first, then apply_view(), and the parts last, because build_book() places
    // them relative to the camera.
    fit_view_to_book();
    the<camera>().apply_view();
    game_fix_resolution();
    game_pause_real();
    build_book();
}

void diary::left_pressed() {
    // The tutorial stage ends with the press itself, even if the alarm then declines to open the
    // book.
    if (get_savefile_global("how_to_play_stage") == tutorial_diary_stage) end_tutorial();
    destroy_instance("ads_cta_pointer");
    // Opening waits for the alarm, where the conditions are checked.
    event_run_alarm(open_alarm, 1);
}

void diary::right_pressed() { destroy_instance<mouse_click_parent>(); }

void diary::alarm(int) {
    if (!has_diary()) return;
    debug_log("Click on diary!");
    auto* book = instance_first<diary_controller>();
    // An open book has to be turned away here, or a second press would overwrite the held widths
    // with the book's own 1366 and the room's view would be lost.
    if (!book || book->show_diary || globals().g_show_settings || !globals().g_gui_enabled) return;

    // Both values are read before fit_view_to_book() changes the camera; the controller's alarm
    // hands them back on closing.
    camera_view_width_holder = get_camera_w();
    camera_zoom_holder = the<camera>().wTo;
    fit_view_to_book();
    book->show_diary = true;
    hint_current_set_page();
}

void diary::step() { follow_bar(*this, {1260, 45}); }

void enable_diary() {
    instance_create<diary_controller>(off_stage, off_stage, "GUI");
    // Off stage these two are placeholders: the controller's step removes them while the book is
    // closed, and build_book() makes them anew in their places.
    instance_create<diary_book_page_left>(off_stage, off_stage, "GUI");
    instance_create<diary_book_page_right>(off_stage, off_stage, "GUI");
    globals().g_show_diary = true;
}

void disable_diary() {
    globals().g_show_diary = false;
    destroy_instance<diary_controller>();
    destroy_instance<diary_book_page_left>();
    destroy_instance<diary_book_page_right>();
}

bool has_diary() { return get_current_level_index() != "1" || get_savefile_var("diary_taken"); }

int current_diary_page() { return get_savefile_global("current_diary_page").integer(); }
int get_level_start_page() { return 1; }

// Goes by the furthest level reached, not the one being played. Level 4 gains its second page with
// "cemetery_done", and numbers not listed, 0 among them, give 2.
int get_current_max_page() {
    switch (get_savefile_global("level_reached").integer()) {
        case 1:
        case 7:
        case 13: return 4;
        case 2: return 6;
        case 3: return 7;
        case 4: return get_savefile_var("cemetery_done") ? 2 : 1;
        case 5:
        case 9:
        case 12: return 10;
        case 14:
        case 15: return 5;
        default: return 2;
    }
}

bool diary_page_is_turning() {
    // A missing page counts as lying still.
    const auto turns = [](const Entity* page) { return page && page->image_speed != 0; };
    return turns(instance_first<diary_book_page_left>()) || turns(instance_first<diary_book_page_right>());
}

double get_page_left_x() { return anchor(PageSide::left).x; }
double get_page_left_y() { return anchor(PageSide::left).y; }
double get_page_right_x() { return anchor(PageSide::right).x; }
double get_page_right_y() { return anchor(PageSide::right).y; }

void create_diary_page_content_left(std::string_view content, PageContent type) {
    create_page_content(content, type, PageSide::left);
}

void create_diary_page_content_right(std::string_view content, PageContent type) {
    create_page_content(content, type, PageSide::right);
}

// Meant to be called again and again: true means that the text stands there, whether made now or
// earlier, and false that the caller should try again later.
bool create_diary_text_page_entry(std::string_view key, PageSide side) {
    if (!pages_lie_open()) return false;
    const Point at = anchor(side);
    const Entity* nearest = instance_nearest(at, diary_text_entry::kind_name);
    // Exact comparison works because anchor() gives the same numbers as long as the camera rests,
    // and an entry does not move itself. The left and right anchors differ, so a text on one side
    // does not block the other.
    if (nearest && nearest->position() == at) return true;
    instance_create<diary_text_entry>(at.x, at.y, diary_depth(content_depth)).text = translate(key);
    return true;
}

bool create_diary_hint_page(std::string_view card_kind, PageSide side) {
    if (!pages_lie_open()) return false;
    const Point at = anchor(side);
    instance_create_depth_single(at.x, at.y, diary_depth(content_depth), card_kind);
    return true;
}

// Smaller depths lie in front: with "Globals" at 0, page contents at 10 get a depth of -10.
double diary_depth(double in_front) { return layer_named("Globals").depth - in_front; }

void fade_with_page(Entity& content) {
    const bool turning = diary_page_is_turning();
    fade(content, !turning);
    // Removal is tied to turning, since new content also starts at alpha 0 and has to survive
    // until it has faded in. From full alpha, content is gone in the fourth step of a turn.
    if (turning && at_most(content.image_alpha, 0)) content.destroy();
}

void register_diary(Content& content) {
    content.add<diary_controller>();
    content.add<diary>("spr_diary_icon");
    content.add<diary_book_backdrop>("spr_diary_book_backdrop");
    content.add<diary_page_frame>("spr_diary_page_frame");
    content.add<diary_page_changer_left>("spr_diary_page_changer_left");
    content.add<diary_page_changer_right>("spr_diary_page_changer_right");
    content.add<diary_book_page_left_fake>("spr_diary_book_page_left_fake");
    content.add<diary_book_page_right_fake>("spr_diary_book_page_right_fake");
    content.add<diary_book_page_left>("spr_diary_book_page_left");
    content.add<diary_book_page_right>("spr_diary_book_page_right");
    content.add<diary_text_entry>();
    content.add<exit_diary>("spr_exit_diary");
    register_hint_cards(content);
}

}  // namespace vm
