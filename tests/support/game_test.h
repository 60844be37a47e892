#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "drive/scratch_folder.h"
#include "drive/stage.h"

namespace vm {

// A stage in a folder of its own, which goes with the test. Nothing runs until the test calls start() or play().
class GameTest : public testing::Test, private drive::ScratchFolder, public drive::Stage {
protected:
    GameTest();

    // Puts a room into the working folder, where the game finds it first. It has the interface layers of every
    // gameplay room, a layer "Player" at depth 500, and a layer "Things" at depth 600 that holds the objects.
    struct TestRoom {
        std::string name;
        std::string objects;  // made with point() and area()
        double width = 1366;
        double height = 768;
        std::string creation_code;
        std::string follow;
        std::string more_layers;  // as they stand in a map
    };
    void add_room(const TestRoom& room);
    static std::string point(std::string_view kind, double x, double y);
    static std::string area(std::string_view kind, const Rect& box);
    // A language file of these lines, after a text for each key that every language holds (its own name).
    static std::string language_file(std::string_view lines);

    // Runs lines of a drive script, starting the game if need be. Throws at the first line that fails.
    void play(std::string_view script);

    // In the working folder.
    void write_file(std::string_view name, std::string_view bytes);
    std::string read_file(std::string_view name);
};

}  // namespace vm
