#pragma once

// A note in a corner of the screen, the bottom right unless Tavi is there, that tells the player when the saves are in
// trouble, over whatever room is on, for a few seconds: each cause once, and a refused save again whenever it comes
// back after a change that went through. It takes no taps, and the game goes on beneath it.

#include <string>
#include <string_view>

#include "platform/graphics/draw.h"
#include "runtime/common_kinds.h"
#include "runtime/fonts.h"

namespace vm {

enum class SaveTrouble {
    cannot_save,             // a write was refused, or a file could not be read: what follows is kept in memory only
    damaged_earlier_loaded,  // a damaged file was set aside, and its earlier generation taken in its place
    damaged_started_afresh,  // a damaged file was set aside, with no earlier generation to take
};

// `path` is the file's, in the working folder; the note names the folder that holds it.
void tell_of_save_trouble(SaveTrouble trouble, std::string_view path);
// A save went through, and the disk holds what the game asked: a refusal after it is trouble that has come back.
void saves_went_through();
// Puts the note that is due into the room on screen. Every room start calls it.
void show_save_notice();

// Where the note whose bottom edge is centred at that GUI point puts its paper and its words.
struct SaveNoticeLayout {
    Rect note;
    Rect stitched;  // within the stitches round its edge
    Point words_at;
    Point folder_at;
    std::string folder_lines;  // broken where its separators are, or shortened in its middle, one line under another
    TextStyle folder_style;    // always the note's own size
    Rect words_ink;            // where the glyphs fall
    Rect folder_ink;
};
SaveNoticeLayout lay_out_save_notice(Point bottom_middle, std::string_view words, std::string_view folder);
// The bottom middle of the note in the corner that it covers least of that GUI box, and of the box around it.
Point save_notice_place(const Rect& keep_clear);

class save_notice : public Kind<"save_notice", parent_dont_pause> {
public:
    static constexpr double seconds_shown = 9;
    static constexpr TextStyle words_style{
        .font = fnt_default, .color = c_black, .across = Align::centre, .line_height = 26, .wrap_width = 560};

    std::string key;      // of the words
    std::string folder;   // below them
    bool placed = false;  // out of Tavi's way, as it first shows

    void step() override;
    void draw() override {}
    void draw_gui_end() override;
};

}  // namespace vm
