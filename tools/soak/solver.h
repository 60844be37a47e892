#pragma once

#include "drive/player.h"

namespace vm::soak {

// The chapter that the running game is in: a prologue or cutscene counts to the chapter after it, and the end screen
// is 5. It is 0 in the menus and the loading room.
int current_chapter();
int chapter_of_room(std::string_view room);

// How many of the chapter's steps a level map shows as done.
int steps_done(LevelIndex level, const ValueMap& saved);

// One move toward the end of the story, by taps alone: it closes whatever is open, or else does the first step that
// the save flags show as undone. It never leaves a level for the menu and never restarts. Takes at least one frame.
void solve_a_step(drive::Stage& stage);

}  // namespace vm::soak
