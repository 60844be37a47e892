/*
 * Measures and draws text labels, bare or on a plate, about a given centre point. The box
 * functions and the draw functions share no state, so a caller has to pass both the same centre
 * and label for the press area to match the picture. A plate is first sized from the label's
 * glyphs and then drawn with the label on top.
 */
#include "play/buttons.h"

namespace vm {

Rect text_button_box(Point centre, std::string_view label) {
    const Point size = text_size(label, label_style);
    return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 4};
}

void draw_text_button(Point centre, std::string_view label, bool hovered, double scale, Color color) {
    TextStyle style = label_style;
    style.color = color;
    style.alpha = hovered ? 1 : 0.7;
    style.scale = scale;
    draw_text(centre.x, centre.y, label, style);
}

Rect plate_button_box(Point centre, std::string_view label) {
    const Point size = text_size(label, label_style);
    return {centre.x - size.x / 1.5, centre.y - size.y, centre.x + size.x / 1.5, centre.y + size.y / 1.5};
}

// Each axis takes the larger need of its two sides, since the plate scales about its origin.
// Glyphs reaching 100 left and 120 right need 120 + 14 = 134, so xscale is 134 / 142, about 0.94.
PlateLayout lay_out_plate_button(Point centre, std::string_view label) {
    // The stitches of "spr_button_default" at scale 1, about its origin.
    constexpr Rect stitches{-142, -37, 142, 35};
    // Between the stitches and the glyphs, across and down.
    constexpr Point margin{14, 8};
    // However short the label, the plate keeps the shape of a button.
    constexpr double least_xscale = 0.5;

    Rect ink = text_ink(centre.x, centre.y, label, label_style);
    // A label without glyphs counts as a point at the centre, which leaves only the margins and so
    // the least xscale of 0.5.
    if (ink.empty()) ink = Rect::around(centre, 0, 0);
    const double half_width = std::max(centre.x - ink.left, ink.right - centre.x) + margin.x;
    const double xscale = std::max(half_width / stitches.right, least_xscale);
    const double yscale =
        std::max((centre.y - ink.top + margin.y) / -stitches.top, (ink.bottom - centre.y + margin.y) / stitches.bottom);
    const Rect stitched{centre.x + stitches.left * xscale, centre.y + stitches.top * yscale,
                        centre.x + stitches.right * xscale, centre.y + stitches.bottom * yscale};
    return {xscale, yscale, stitched, ink};
}

void draw_plate_button(Point centre, std::string_view label) {
    const PlateLayout plate = lay_out_plate_button(centre, label);
    draw_sprite("spr_button_default", 1, centre.x, centre.y, {.xscale = plate.xscale, .yscale = plate.yscale});
    draw_text_button(centre, label, true, 1, c_black);
}

Rect sprite_box(const Entity& entity) {
    // The absolute values keep the edges in order when a size is negative, as a mirrored sprite's
    // can be.
    return Rect::around(entity.position(), std::abs(entity.sprite_width()), std::abs(entity.sprite_height()));
}

}  // namespace vm
