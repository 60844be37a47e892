#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "support/game_test.h"

namespace vm {

// An entity whose events the test writes.
struct actor : Kind<"actor"> {
    std::function<void()> on_step = [] {};
    std::function<void()> on_draw = [] {};
    int steps = 0;

    void step() override {
        ++steps;
        on_step();
    }
    void draw() override { on_draw(); }
};

// The runtime by itself. The kinds and hooks of the higher layers are stand-ins, which note their names in `calls`.
// A gameplay room that is not added by the test is not to be entered, as it holds the story's kinds.
class RuntimeTest : public GameTest {
protected:
    RuntimeTest();

    void add_stand_in(std::string_view kind);
    // With a room manager and the usual creation code.
    void add_gameplay_room(TestRoom room);

    // Starts the game up, in an empty room.
    void boot();
    void choose_slot(int slot);
    // Boots, chooses slot 1 and enters that room, which is added first.
    void begin_in(TestRoom room = {.name = "level_1_0"});

    template <class T = actor>
    static T& spawn(double x = 0, double y = 0) {
        return instance_create<T>(x, y, "Things");
    }
    // Runs frames until the condition holds, and gives their number.
    int frames_until(const std::function<bool()>& condition);
    bool file_exists(std::string_view name) const;

    std::vector<std::string> calls;
};

}  // namespace vm
