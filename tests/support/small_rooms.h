#pragma once

#include <string>
#include <vector>

#include "play/play.h"
#include "support/game_test.h"

namespace vm {

// A thing that notes the item with which it was used, and then runs `on_click`. On the planet it starts 40 degrees to
// the right of the top.
struct test_thing : Kind<"test_thing", parent_item> {
    std::vector<Item> clicks;
    std::function<void()> on_click = [] {};

    void create() override;
    void left_pressed() override;
};

// The real game, in rooms that hold none of the story.
class SmallRooms : public GameTest {
protected:
    static constexpr double floor_y = 700;
    static constexpr std::string_view girl = player_normal::kind_name;
    static constexpr std::string_view wheelchair = player_wheelchair::kind_name;

    SmallRooms();

    // Each adds its room, starts in it and waits until the bar is down. `start_words` go to the drive's `start`.
    // A floor 2,400 long, with her at x 300.
    void walking_room(std::string_view body = girl, const std::string& objects = {}, std::string_view start_words = {},
                      int level = 1);
    void close_up_room(const std::string& objects = {}, std::string_view start_words = {});
    // She stands at x 683, on a planet with one test_thing.
    void planet_room(std::string_view start_words = {});

    static player_parent& tavi() { return the<player_parent>(); }
    static test_thing& thing() { return the<test_thing>(); }
    void tap_in_room(Point point) { tap(drive::on_screen(point)); }

private:
    void enter(TestRoom room, std::string_view start_words);
};

}  // namespace vm
