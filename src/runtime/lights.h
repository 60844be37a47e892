#pragma once

// Darkens all that lies behind the room's layer "Lights", but for what the lights on that layer shine on.

#include <string_view>

#include "platform/world/entity.h"

namespace vm {

// Placed once in such a room, on another layer.
struct light_controller : Kind<"light_controller"> {
    void create() override;
    void room_end() override;
};

struct light_point : Kind<"light_point"> {
    double light_scale = 1;
    Color light_color = c_white;
    double light_alpha = 1;

    void draw() override;
};

// At the caller's position.
light_point& light_create(std::string_view sprite, Color color, double scale, double alpha);

// Run before and after the layer is drawn.
void light_begin();
void light_end();

}  // namespace vm
