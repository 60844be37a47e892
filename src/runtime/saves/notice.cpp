#include "runtime/saves/notice.h"

#include <array>
#include <deque>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics/graphics.h"
#include "runtime/fonts.h"
#include "runtime/hooks.h"
#include "runtime/translation.h"

namespace vm {
namespace {

constexpr std::string_view note_sprite = "spr_save_notice";
constexpr double notice_depth = -20000;  // before the fades and the pause cards
constexpr Point note_size{640, 176};     // as drawn in its picture
constexpr Point stitches_size{608, 148};
constexpr double corner_margin = 24;
// Below the item bar's linen, where the note stands when Tavi is low in both lower corners.
constexpr double below_bar = 150;
// Between Tavi and the note's paper.
constexpr double clear_of_tavi = 12;
// Between the stitches and the words above and the folder below them.
constexpr double stitches_margin = 5;
constexpr double folder_gap = 8;
constexpr double fade_seconds = 0.6;

// A folder's name is often figures ("Vellamore 1"): the book face's own "1" would read as an "ı". It is always written
// at this size: a long one takes more lines, or loses the middle of its path.
constexpr TextStyle folder_style{
    .font = fnt_default_small, .color = rgb(122, 86, 62), .across = Align::centre, .lining_figures = true};
constexpr std::string_view ellipsis = "\u2026";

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

double width_of(std::string_view text) { return text_size(text, folder_style).x; }

// The middle of a name gives way to an ellipsis until the rest is no wider than that.
std::string shortened_to(std::string_view name, double width) {
    if (width_of(name) <= width) return std::string(name);
    std::vector<std::string_view> characters;
    for (std::string_view rest = name; !rest.empty();) {
        const std::string_view before = rest;
        take_character(rest);
        characters.push_back(before.substr(0, before.size() - rest.size()));
    }
    for (std::size_t kept = characters.size() - 1; kept > 0; --kept) {
        std::string shorter;
        for (std::size_t i = 0; i < kept - kept / 2; ++i) shorter += characters[i];
        shorter += ellipsis;
        for (std::size_t i = characters.size() - kept / 2; i < characters.size(); ++i) shorter += characters[i];
        if (width_of(shorter) <= width) return shorter;
    }
    return std::string(ellipsis);
}

// As many pieces on a line as fit.
std::vector<std::string> filled_lines(const std::vector<std::string>& pieces, double width) {
    std::vector<std::string> lines;
    for (const std::string& piece : pieces) {
        if (!lines.empty() && width_of(lines.back() + piece) <= width) {
            lines.back() += piece;
        } else {
            lines.push_back(piece);
        }
    }
    return lines;
}

// The path goes onto lines where its separators are. When it needs more than `most_lines`, folders from its middle
// give way to an ellipsis, one at a time: its start says which disk it is on, its end which of the game's folders.
std::vector<std::string> folder_lines(std::string_view folder, int most_lines, double width) {
    std::vector<std::string> pieces;  // each with the separator after it
    while (!folder.empty()) {
        const std::size_t separator = folder.find_first_of("/\\");
        const std::size_t length = separator == folder.npos ? folder.size() : separator + 1;
        pieces.push_back(shortened_to(folder.substr(0, length), width));
        folder.remove_prefix(length);
    }
    const std::size_t count = pieces.size();
    std::size_t head = count;  // pieces kept at the start
    std::size_t tail = 0;      // and at the end
    for (;;) {
        std::vector<std::string> kept(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(head));
        if (head + tail < count) {
            const char separator = head > 0 && !kept.back().empty() ? kept.back().back() : '/';
            kept.push_back(std::string(ellipsis) + (separator == '\\' ? '\\' : '/'));
        }
        kept.insert(kept.end(), pieces.end() - static_cast<std::ptrdiff_t>(tail), pieces.end());
        std::vector<std::string> lines = filled_lines(kept, width);
        if (std::ssize(lines) <= most_lines) return lines;
        if (head + tail == count) {
            head = count / 2;  // the first to go is the one in the middle
            tail = count - head - 1;
        } else if (head > tail || (tail <= 1 && head > 0)) {
            --head;
        } else if (tail > 1) {
            --tail;
        } else {
            // Only the last folder is left, and it is too long still.
            std::string all;
            for (const std::string& line : lines) all += line;
            return {shortened_to(all, width)};
        }
    }
}

std::string joined_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Where the note's bottom middle stands in either lower corner, and in either upper one below the item bar.
std::array<Point, 4> note_places() {
    const double left = corner_margin + note_size.x / 2;
    const double right = gui_width() - corner_margin - note_size.x / 2;
    const double bottom = gui_height() - corner_margin;
    const double top = below_bar + note_size.y;
    // Right first, clear of the menus on the left.
    return {Point{right, bottom}, Point{left, bottom}, Point{right, top}, Point{left, top}};
}

Rect paper_at(Point bottom_middle) {
    return Rect::sized(bottom_middle.x - note_size.x / 2, bottom_middle.y - note_size.y, note_size.x, note_size.y);
}

// Tavi on the screen, and on her way to where she was sent: the note stays out of her way while it shows. A pause
// freezes her where she is, and the note, which comes over the pause, keeps out of the way she will go on from.
Rect tavi_in_gui() {
    const Entity* tavi = instance_first_even_if_deactivated(play_kind::player);
    if (!tavi || !tavi->visible) return {};
    Rect body = tavi->drawn_box();
    if (body.empty()) return body;
    if (const Entity* mark = instance_first_even_if_deactivated(play_kind::walk_mark)) {
        body = body.joined(Rect::around({mark->x, body.centre().y}, body.width(), body.height()));
    }
    const Rect view = room_view();
    const double zoom = gui_width() / view.width();
    return {(body.left - view.left) * zoom, (body.top - view.top) * zoom, (body.right - view.left) * zoom,
            (body.bottom - view.top) * zoom};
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
    const Point place = note_places().front();
    auto& note = instance_create<save_notice>(place.x, place.y, notice_depth);
    note.key = front.key;
    note.folder = front.folder;
}

void save_notice::step() {
    // Real time, so that the loading room's quick frames do not hurry it; a stall counts as one frame.
    if (!placed) return;
    Told& shown = notices().due.front();
    shown.seconds += std::min(game().delta_time() / 1e6, 1.0 / 10);
    if (shown.seconds < seconds_shown) return;
    notices().due.pop_front();
    destroy();
    show_save_notice();
}

Point save_notice_place(const Rect& keep_clear) {
    const auto in_the_way = [&](Point place) {
        return paper_at(place).widened(clear_of_tavi).clipped(keep_clear).area();
    };
    const std::array places = note_places();
    return *std::ranges::min_element(places, std::less{}, in_the_way);
}

void save_notice::draw_gui_end() {
    // Its place is chosen as it first shows, and kept while it does; over a pause too, where the player may be about to
    // quit and most needs to read it.
    if (!placed) {
        const Point place = save_notice_place(tavi_in_gui());
        x = place.x;
        y = place.y;
        placed = true;
    }
    const double seconds = notices().due.empty() ? 0 : notices().due.front().seconds;
    const double alpha = std::clamp(std::min(seconds, seconds_shown - seconds) / fade_seconds, 0.0, 1.0);
    const std::string& words = translate(key);
    const SaveNoticeLayout layout = lay_out_save_notice({x, y}, words, folder);

    draw_sprite(note_sprite, 0, layout.note.centre().x, layout.note.centre().y, {.alpha = alpha});
    TextStyle words_look = save_notice::words_style;
    words_look.alpha = alpha;
    draw_text(layout.words_at.x, layout.words_at.y, words, words_look);
    TextStyle folder_look = layout.folder_style;
    folder_look.alpha = alpha;
    draw_text(layout.folder_at.x, layout.folder_at.y, layout.folder_lines, folder_look);
}

SaveNoticeLayout lay_out_save_notice(Point bottom_middle, std::string_view words, std::string_view folder) {
    const Rect note = paper_at(bottom_middle);
    const Rect stitched = Rect::around(note.centre(), stitches_size.x, stitches_size.y);
    const double words_height = text_size(words, save_notice::words_style).y;
    const double line_height = text_size("/", folder_style).y;
    const double room = stitched.height() - 2 * stitches_margin - words_height - folder_gap;
    const int most_lines = std::max(1, static_cast<int>(room / line_height));
    const std::string lines = joined_lines(folder_lines(folder, most_lines, save_notice::words_style.wrap_width));
    // The words and the folder below them, as one block in the middle of the stitches.
    const double height = words_height + folder_gap + text_size(lines, folder_style).y;
    const Point words_at{note.centre().x, note.centre().y - height / 2};
    const Point folder_at{note.centre().x, words_at.y + words_height + folder_gap};
    return {.note = note,
            .stitched = stitched,
            .words_at = words_at,
            .folder_at = folder_at,
            .folder_lines = lines,
            .folder_style = folder_style,
            .words_ink = text_ink(words_at.x, words_at.y, words, save_notice::words_style),
            .folder_ink = text_ink(folder_at.x, folder_at.y, lines, folder_style)};
}

}  // namespace vm
