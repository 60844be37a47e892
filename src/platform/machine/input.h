#pragma once

#include <optional>
#include <set>
#include <vector>

#include "platform/geometry.h"

namespace vm {

// A letter's key is Key{'D'}, in capitals.
enum class Key : char { backspace = 8, escape = 27, space = ' ' };
enum class Button { left, right };

// Gathers what happens between two frames, and holds it still for the length of the next.
class Input {
public:
    // The pointer's place is a fraction of the picture's width and height.
    void move_pointer(Point place) { latest_pointer_ = place; }
    void press(Button button);
    void release(Button button) { held_buttons_.erase(button); }
    void press(Key key);
    void release(Key key) { held_keys_.erase(key); }

    void begin_frame();
    // Whatever has not seen this frame's press yet never will.
    void spend_press() { pressed_button_.reset(); }

    // In a frame with a press, where that press was made.
    Point pointer() const { return pointer_; }
    bool pressed(Button button) const { return pressed_button_ == button; }
    bool held(Button button) const { return held_buttons_.contains(button) || pressed(button); }
    const std::vector<Key>& pressed_keys() const { return pressed_keys_; }
    bool held(Key key) const { return held_keys_.contains(key) || std::ranges::count(pressed_keys_, key); }

private:
    struct Press {
        Button button;
        Point place;
    };

    Point latest_pointer_{-1, -1};
    Point pointer_{-1, -1};
    std::optional<Press> waiting_press_;
    std::optional<Button> pressed_button_;
    std::set<Button> held_buttons_;
    std::vector<Key> waiting_keys_;
    std::vector<Key> pressed_keys_;
    std::set<Key> held_keys_;
};

}  // namespace vm
