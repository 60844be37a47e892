#pragma once

// Parent kinds without events, by which the runtime sorts the entities of a room.

#include "platform/world/entity.h"

namespace vm {

// Floors and walls.
struct wall_parent : Kind<"wall_parent"> {};

// Goes on running during every pause.
struct parent_dont_pause : Kind<"parent_dont_pause"> {};

// Scenery that the parallax scroller moves with the mid-ground, and with the background.
struct middle_parent_parallaxa : Kind<"middle_parent_parallaxa"> {};
struct background_parent_parallaxa : Kind<"background_parent_parallaxa"> {};

}  // namespace vm
