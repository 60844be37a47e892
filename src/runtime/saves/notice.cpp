#include "runtime/saves/notice.h"

#include <deque>

#include "platform/engine.h"
#include "platform/graphics/graphics.h"
#include "runtime/fonts.h"
#include "runtime/translation.h"

namespace vm {
namespace {

constexpr std::string_view note_sprite = "spr_save_notice";
constexpr double notice_depth = -20000;  // before the fades and the pause cards
constexpr Point note_size{640, 176};     // as drawn in its picture
constexpr Point stitches_size{608, 148};
constexpr Point corner_margin{24, 24};  // from the bottom right corner, clear of the menus on the left
constexpr double folder_gap = 8;
constexpr double fade_seconds = 0.6;

// A folder's name is often figures ("Vellamore 1"): the book face's own "1" would read as an "ı".
constexpr TextStyle folder_style{
    .font = fnt_default_small, .color = rgb(122, 86, 62), .across = Align::centre, .lining_figures = true};

struct Told {
    std::string key;
    std::string folder;
    double seconds = 0;  // shown so far
};

struct Notices {
    bool told_cannot_save = false;
    bool told_damaged = false;
    std::deque<Told> due;  // the front one is being shown
};

Notices& notices() { return game().state<Notices>(); }

std::string_view key_of(SaveTrouble trouble) {
    switch (trouble) {
        case SaveTrouble::cannot_save: return "save_notice_cannot_save";
        case SaveTrouble::damaged_earlier_loaded: return "save_notice_earlier_loaded";
        case SaveTrouble::damaged_started_afresh: return "save_notice_started_afresh";
    }
    return {};
}

// The folder's name stays on one line, however long it is.
double folder_scale(std::string_view folder) {
    const double width = text_size(folder, folder_style).x;
    return width > save_notice::words_style.wrap_width ? save_notice::words_style.wrap_width / width : 1;
}

}  // namespace

void tell_of_save_trouble(SaveTrouble trouble, std::string_view path) {
    bool& told = trouble == SaveTrouble::cannot_save ? notices().told_cannot_save : notices().told_damaged;
    if (std::exchange(told, true)) return;
    Told note{std::string(key_of(trouble)), game().files.folder_of(path)};
    // A note that is still due already says so.
    if (std::ranges::any_of(notices().due,
                            [&](const Told& due) { return due.key == note.key && due.folder == note.folder; }))
        return;
    notices().due.push_back(std::move(note));
    show_save_notice();
}

void saves_went_through() { notices().told_cannot_save = false; }

void show_save_notice() {
    // Before the first room, or in the middle of a change, the next room start shows it.
    if (notices().due.empty() || room_name().empty() || instance_exists<save_notice>()) return;
    const Told& front = notices().due.front();
    // Its pictures are ready now, in the room's set-up, and not first asked for in the middle of play.
    game().graphics().upload(sprite_named(note_sprite).group);
    auto& note = instance_create<save_notice>(gui_width() - corner_margin.x - note_size.x / 2,
                                              gui_height() - corner_margin.y, notice_depth);
    note.key = front.key;
    note.folder = front.folder;
}

void save_notice::step() {
    // Real time, so that the loading room's quick frames do not hurry it; a stall counts as one frame.
    Told& shown = notices().due.front();
    shown.seconds += std::min(game().delta_time() / 1e6, 1.0 / 10);
    if (shown.seconds < seconds_shown) return;
    notices().due.pop_front();
    destroy();
    show_save_notice();
}

void save_notice::draw_gui_end() {
    const double seconds = notices().due.empty() ? 0 : notices().due.front().seconds;
    const double alpha = std::clamp(std::min(seconds, seconds_shown - seconds) / fade_seconds, 0.0, 1.0);
    const std::string& words = translate(key);
    const SaveNoticeLayout layout = lay_out_save_notice({x, y}, words, folder);

    draw_sprite(note_sprite, 0, layout.note.centre().x, layout.note.centre().y, {.alpha = alpha});
    TextStyle words_look = save_notice::words_style;
    words_look.alpha = alpha;
    draw_text(layout.words_at.x, layout.words_at.y, words, words_look);
    TextStyle folder_look = folder_style;
    folder_look.alpha = alpha;
    folder_look.scale = layout.folder_scale;
    draw_text(layout.folder_at.x, layout.folder_at.y, folder, folder_look);
}

SaveNoticeLayout lay_out_save_notice(Point bottom_middle, std::string_view words, std::string_view folder) {
    const Rect note =
        Rect::sized(bottom_middle.x - note_size.x / 2, bottom_middle.y - note_size.y, note_size.x, note_size.y);
    const Rect stitched = Rect::around(note.centre(), stitches_size.x, stitches_size.y);
    const double scale = folder_scale(folder);
    TextStyle folder_look = folder_style;
    folder_look.scale = scale;
    // The words and the folder below them, as one block in the middle of the stitches.
    const double words_height = text_size(words, save_notice::words_style).y;
    const double height = words_height + folder_gap + text_size(folder, folder_style).y * scale;
    const Point words_at{note.centre().x, note.centre().y - height / 2};
    const Point folder_at{note.centre().x, words_at.y + words_height + folder_gap};
    return {.note = note,
            .stitched = stitched,
            .words_at = words_at,
            .folder_at = folder_at,
            .folder_scale = scale,
            .words_ink = text_ink(words_at.x, words_at.y, words, save_notice::words_style),
            .folder_ink = text_ink(folder_at.x, folder_at.y, folder, folder_look)};
}

}  // namespace vm
