#pragma once

#include <string>

namespace vm {

struct Content;
class Game;
class Window;

// One frame as the player gets it: drawn for the window's present size, and shown in it.
void play_frame(Window& window, Game& played, double elapsed_seconds);

// Sets the process up, first thing in main: the memory of a freed picture goes back to the system at once, and
// whatever the process starts is ended with it, however it ends.
void set_up_process();

// Plays a game in a real window until it ends or the window is closed, and returns the program's exit code.
// A fatal error is shown to the player, and gives a code other than 0.
// Its saves and its debug log go to the working folder, which one copy of the game at a time plays from. A working
// folder that cannot be used (a file in its place, a folder that cannot be entered) is no reason to stop: the game
// plays on, and its note on saves names the folder.
int run_on_desktop(const Content& content, const std::string& title, const std::string& first_room,
                   const std::string& working_folder = ".");

}  // namespace vm
