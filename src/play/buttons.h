#pragma once

// How the game's labels and buttons look, and where they take a press.

#include "runtime/runtime.h"

namespace vm {

inline constexpr TextStyle label_style{.font = fnt_menu, .across = Align::centre, .down = Align::centre};
inline constexpr TextStyle title_style{.font = fnt_titles, .across = Align::centre, .down = Align::centre};
// For a title that is a sentence or two.
inline constexpr TextStyle message_style{
    .font = fnt_titles, .across = Align::centre, .down = Align::centre, .line_height = 70, .wrap_width = 1000};

// A label centred on a point. Its box reaches only a quarter of its height below that point, whatever its scale.
Rect text_button_box(Point centre, std::string_view label);
void draw_text_button(Point centre, std::string_view label, bool hovered, double scale = 1, Color color = c_white);

// A black label on a plate that grows with it, and keeps its words within the stitches.
Rect plate_button_box(Point centre, std::string_view label);
void draw_plate_button(Point centre, std::string_view label);
struct PlateLayout {
    double xscale;
    double yscale;
    Rect stitched;  // within the plate's stitches
    Rect ink;       // where the label's glyphs fall
};
PlateLayout lay_out_plate_button(Point centre, std::string_view label);

// The box of the entity's whole canvas, centred on its position.
Rect sprite_box(const Entity& entity);

}  // namespace vm
