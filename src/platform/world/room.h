#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace vm {

struct Layer {
    std::string name;
    double depth = 0;
    bool visible = true;  // hides its scenery and its entities
    Point shift;          // moves its scenery, and not its entities
    // Run before and after all that lies at its depth, in the room's draw.
    std::function<void()> begin_drawing;
    std::function<void()> end_drawing;
};

const std::string& room_name();
double room_width();
double room_height();
// Fatal when the room has no such layer.
Layer& layer_named(std::string_view name);
bool layer_exists(std::string_view name);

bool room_exists(std::string_view name);
// Fatal, as any missing data is, when there is no such room.
void require_room(std::string_view name);
// The running event goes on to its end; after that this room runs only its room-end events. The last request wins.
void room_goto(std::string_view name);

// The part of the room that fills the screen. It starts as the map's first view.
Rect room_view();
void set_room_view(const Rect& view);
// The kind that the map's first view follows; empty for none.
const std::string& room_view_target();

}  // namespace vm
