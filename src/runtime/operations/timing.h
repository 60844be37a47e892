#pragma once

// Lets a step event run a scripted sequence without counters of its own. Each entity has its own waits and triggers:
//     if (wait(40, "door") && trigger_once("door")) skeleton_play("door_open");

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Counts calls, not frames: false `frames` - 1 times, and true from then on. Only the first call's `frames` matters.
bool wait(double frames, std::string_view id);
// The caller's one unnamed wait, which cannot be reset.
bool wait(double frames);
void wait_reset(std::string_view id);
// The named wait that ran out last.
std::optional<std::string> wait_get_state();

// True on the first call with that id, and again after a reset.
bool trigger_once(std::string_view id);
void trigger_reset(std::string_view id);

}  // namespace vm
