#pragma once

// What the caller touches, and how the player may act on it.

#include <string_view>

#include "runtime/operations/target.h"

namespace vm {

bool instance_meeting_player(const Target& target = {});
// The entity of that kind that the caller overlaps, or null.
Entity* instance_meeting_obj(std::string_view kind);
// Whether the pointer lies on any entity of the target.
bool instance_meeting_mouse(const Target& target = {});

// Whether the caller is invisible, or a conversation is running.
bool stop_interaction_condition();

// These are fatal unless the caller is Interactive.
void item_set_active();
void item_set_inactive();
// Active just while it stands still.
void move_moving_mark_inactive();
void item_set_interact_distance(double distance);
// Codes: 1 pointer, 3 take, 5 use, 10 zoom, 11 look, 12 go, 13 talk. Any other changes nothing.
void item_cursor_to_use_set(int code);

}  // namespace vm
