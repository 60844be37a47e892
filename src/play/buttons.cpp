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

void draw_plate_button(Point centre, std::string_view label) {
    const Sprite& plate = sprite_named("spr_button_default");
    const double ratio = text_size(label, label_style).x / plate.width();
    draw_sprite(plate, 1, centre.x, centre.y, {.xscale = ratio * 1.2, .yscale = ratio * 0.8});
    draw_text_button(centre, label, true, 1, c_black);
}

Rect sprite_box(const Entity& entity) {
    return Rect::around(entity.position(), std::abs(entity.sprite_width()), std::abs(entity.sprite_height()));
}

}  // namespace vm
