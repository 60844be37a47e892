/*
 * Events fill the waiting fields as they arrive, and begin_frame moves them into the fields that
 * the frame then reads.
 */
#include "platform/machine/input.h"

#include <utility>

namespace vm {

void Input::press(Button button) {
    held_buttons_.insert(button);
    // Only the first press between two frames is kept, with the pointer's place at that moment.
    if (!waiting_press_) waiting_press_ = {button, latest_pointer_};
}

void Input::press(Key key) {
    held_keys_.insert(key);
    if (!std::ranges::count(waiting_keys_, key)) waiting_keys_.push_back(key);
}

void Input::begin_frame() {
    const std::optional<Press> press = std::exchange(waiting_press_, {});
    pointer_ = press ? press->place : latest_pointer_;
    pressed_button_ = press ? std::optional(press->button) : std::nullopt;
    pressed_keys_ = std::exchange(waiting_keys_, {});
}

}  // namespace vm
