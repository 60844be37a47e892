/*
 * Gives free functions over the current room's map, layers and view, which the World holds, and
 * turns room names into file paths under rooms/.
 */
#include "platform/world/room.h"

#include "platform/engine.h"
#include "platform/world/world.h"

namespace vm {

const std::string& room_name() { return game().world().map().name; }
double room_width() { return game().world().map().width; }
double room_height() { return game().world().map().height; }

bool layer_exists(std::string_view name) { return game().world().find_layer(name) != nullptr; }

// The reference points into the world's layer list, which is emptied when the room is left, so
// look the layer up again in the next room.
Layer& layer_named(std::string_view name) {
    Layer* layer = game().world().find_layer(name);
    if (!layer) fatal("The room {} has no layer \"{}\".", room_name(), name);
    return *layer;
}

namespace {

// Names come from save files too, and must not lead out of the rooms' folder.
bool is_plain_name(std::string_view name) { return name.find_first_of("/\\") == std::string_view::npos; }

}  // namespace

bool room_exists(std::string_view name) {
    return is_plain_name(name) && game().files.exists(fmt::format("rooms/{}.tmx", name));
}

void require_room(std::string_view name) {
    if (!is_plain_name(name)) fatal("There is no room named {}.", name);
    game().files.require_present(fmt::format("rooms/{}.tmx", name));
}

// Only records the request: the event phases stop on seeing it, and World::change_room() acts on
// it at the end of the frame.
void room_goto(std::string_view name) { game().world().next_room = name; }

Rect room_view() { return game().world().view; }
void set_room_view(const Rect& view) { game().world().view = view; }
const std::string& room_view_target() { return game().world().map().follow; }

}  // namespace vm
