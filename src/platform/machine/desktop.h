#pragma once

#include <string>

namespace vm {

struct Content;
class Game;
class Window;

// Plays a game in a real window until it ends or the window is closed, and returns the program's exit code.
// A fatal error is shown to the player, and gives a code other than 0.
// One frame as the player gets it: drawn for the window's present size, and shown in it.
void play_frame(Window& window, Game& played, double elapsed_seconds);

// Sets the process up, first thing in main: whatever it starts is ended with it, however it ends.
void set_up_process();

// Starts this program again, with the same arguments, in a process whose large blocks of memory come in large pages:
// a level's pictures are then filled much sooner. Returns only where that is not possible or already done.
void restart_with_large_pages(char** arguments);

int run_on_desktop(const Content& content, const std::string& title, const std::string& first_room);

}  // namespace vm
