#pragma once

// Leaving one room for another. Each change drops the held item, saves both names in the global map, and loads the
// new level's map when the level differs. None saves the level map. A room that is missing from the data is fatal,
// before its name is saved.

#include <string_view>

#include "platform/world/entity.h"

namespace vm {

// At start-up: fatal unless every room that was built is in the data folder.
void require_every_room();

void go_to_room(std::string_view from, std::string_view to);
// Drops all textures and sounds, turns the diary back to its first page, and goes by way of the loading room.
void go_to_room_with_loader(std::string_view from, std::string_view to);
// Call it in every step: it fades to black with the GUI and the cursor off, and then changes room with both on.
void go_to_room_with_slow_fade_in(std::string_view from, std::string_view to);
// The bookkeeping of a change alone: no room is entered.
void go_to_room_with_ad(std::string_view from, std::string_view to);
void go_to_ea_end_screen();

// The back button of a close-up room. It returns to the room that the close-up was entered from, and Tavi keeps
// the item that she holds.
struct exit_riddle : Kind<"exit_riddle"> {
    void step() override;
    void left_pressed() override;
    void draw() override {}
    void draw_gui() override;
};

}  // namespace vm
