/*
 * Shows what Tavi says, as a bubble beside her or as a caption in a close-up. player_speak chooses
 * the form, text_small and text_riddle work out the place and the font size, and both end in
 * make_box, which removes the box on show before it makes and measures the new one. After that the
 * box runs on its own events: it draws itself at the zoom of the view, and goes on a tap, when its
 * count of steps runs out or when its linger alarm fires.
 */
#include "play/speech.h"

#include "play/player.h"

namespace vm {
namespace {

// What a bubble keeps clear of at the edges of the GUI: the item bar above, and its own tail below.
constexpr Rect clear_edges{12, 140, 12, 24};

text& make_box(Point at, text::Type type, std::string words, double margin, double font_size, double wrap_width) {
    destroy_instance<text>();
    auto& box = instance_create<text>(at.x, at.y, "Dialogs");
    box.dialog_type = type;
    box.words = std::move(words);
    box.margin = margin;
    box.font_size = font_size;
    box.line_break_height = font_size * 1.5;
    box.max_length = wrap_width;
    // style() reads dialog_type, line_break_height and max_length, so these must be set before the
    // measuring. Text of 300 by 42 with a margin of 13 gives a box of 326 by 68.
    const Point size = text_size(box.words, box.style());
    box.text_width = size.x;
    box.text_height = size.y;
    box.box_width = size.x + 2 * margin;
    box.box_height = size.y + 2 * margin;
    return box;
}

// Room units per GUI pixel: a view 2400 wide on a GUI 1200 wide gives 2. Lengths meant in GUI
// pixels are multiplied by it, so that they keep their size on the screen.
double view_zoom() { return room_view().width() / gui_width(); }

}  // namespace

void text::create() {
    debug_log("text: instance created");
    // Until this alarm fires, a tap leaves the box alone and text_riddle refuses to replace a high
    // caption with a normal one.
    set_alarm(removable_alarm, 2);
}

void text::alarm(int number) {
    if (number == removable_alarm) removable = true;
    if (number == linger_alarm) destroy();
}

void text::global_left_pressed() {
    if (globals().g_cursor_enabled && removable) destroy();
}

void text::step() {
    // The count is compared before it is lowered, so from 125 the box lasts through 126 steps and
    // goes in the next. Without `expire`, as for a bubble beside Tavi, the count stands still.
    if (expire && expire_time_out-- < 0) destroy();
}

TextStyle text::style() const {
    return {.font = dialog_type == Type::riddle ? fnt_default_large : fnt_default,
            .color = c_black,
            .across = Align::centre,
            .line_height = line_break_height,
            .wrap_width = max_length};
}

// Works from the bottom corner in x and y: a left box reaches back from it, the others forward.
// With a zoom of 1 and a view from 0 to 1920, a right box 300 wide at x 1800 moves to 1608. The
// left and top limits are applied last, so they win when a box is too large for both sides.
Rect text::box_in_view() const {
    const Rect view = room_view();
    const double zoom = view_zoom();
    const double width = box_width * zoom;
    const double height = box_height * zoom;
    const double left =
        std::min(dialog_type == Type::left ? x - width : x, view.right - clear_edges.right * zoom - width);
    const double top = std::min(y, view.bottom - clear_edges.bottom * zoom) - height;
    return Rect::sized(std::max(left, view.left + clear_edges.left * zoom),
                       std::max(top, view.top + clear_edges.top * zoom), width, height);
}

void text::draw() {
    const Rect box = box_in_view();
    const double zoom = view_zoom();
    struct Tail {
        std::string_view sprite;
        int frame;
        Point at;
    };
    const auto tail_at = [&](double edge, double offset) { return Point{edge + offset * zoom, box.bottom - 6 * zoom}; };
    const Tail tail = dialog_type == Type::right  ? Tail{"spr_bubble_tail", 1, tail_at(box.left, -10)}
                      : dialog_type == Type::left ? Tail{"spr_bubble_tail", 0, tail_at(box.right, -13)}
                                                  : Tail{"spr_riddle_tail", 0, tail_at(box.left, 0)};
    // A pause that begins as the box goes would otherwise keep it in its still picture.
    set_out_of_snapshots(true);
    // The tail comes first, so that the white box covers the part where they overlap.
    draw_sprite(tail.sprite, tail.frame, tail.at.x, tail.at.y, {.xscale = zoom, .yscale = zoom});
    draw_rounded_rectangle(box, 60 * zoom, 20 * zoom, c_white);
    TextStyle zoomed = style();
    zoomed.scale = zoom;
    draw_text(box.centre().x, box.top + margin * zoom, words, zoomed);
    set_out_of_snapshots(false);
}

text& text_small(std::string words) {
    const Entity& tavi = the<player_parent>();
    // A bubble to the right reaches about 55 + 400 + 2 * 13 = 481 from her at a zoom of 1, within
    // the 520 tested here. In a room 1920 wide she gets it on the left at x 1500 and on the right
    // at x 1300.
    const bool to_the_left = greater(tavi.x + 520, room_width());
    return make_box({tavi.x + (to_the_left ? -55 : 55), tavi.y - tavi.sprite_height()},
                    to_the_left ? text::Type::left : text::Type::right, std::move(words), 13, 14, 400);
}

text* text_riddle(std::string words, Priority priority) {
    const text* old = instance_first<text>();
    // A high caption gives way to a normal one once it is removable, and to another high one at
    // once.
    if (priority == Priority::normal && old && old->text_priority == Priority::high && !old->removable) return nullptr;
    // The corner is given in GUI pixels and turned into a room position: at a zoom of 0.5 it lies
    // 88.5 and 354 from the corner of the view. This needs a camera.
    const Point corner = Point{get_camera_x(), get_camera_y()} + Point{177, 708} * view_zoom();
    text& box = make_box(corner, text::Type::riddle, std::move(words), 24, 26, 1000);
    box.expire = true;
    box.text_priority = priority;
    return &box;
}

void player_speak(std::string_view key) {
    const std::string& words = translate(key);
    if (in_close_up()) {
        // Priority comes from the entity whose event is running. Without one, or when it is not an
        // item, the words count as normal.
        const auto* thing = dynamic_cast<const parent_item*>(self_or_null());
        text_riddle(words, thing ? thing->priority : Priority::normal);
    } else if (get_room_type() != RoomType::menu && get_room_type() != RoomType::cutscene) {
        // The well's scenes are watched without her, and she still may have something to say.
        instance_exists<player_parent>() ? &text_small(words) : text_riddle(words, Priority::normal);
    }
}

void get_use_sth_on_item_random() {
    constexpr std::array remarks{"random_text_1", "random_text_2", "random_text_3", "random_text_4"};
    // The draw is rounded to an index from 0 to 3. If it is spread evenly, the two middle remarks
    // come up twice as often as the outer two, since 0.5 to 1.5 gives 1 but only 0 to 0.5 gives 0.
    player_speak(remarks.at(std::lround(random_real(3))));
}

}  // namespace vm
