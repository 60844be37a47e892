#pragma once

// The one header that game code needs from the engine.

#include <fmt/format.h>

#include "platform/fatal.h"
#include "platform/game.h"
#include "platform/geometry.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/particles.h"
#include "platform/value.h"
#include "platform/world/content.h"
#include "platform/world/entity.h"
#include "platform/world/instances.h"
#include "platform/world/room.h"

namespace vm {

template <class... Args>
void debug_log(fmt::format_string<Args...> format, Args&&... args) {
    game().system.log(fmt::format(format, std::forward<Args>(args)...));
}

inline SoundManager& sounds() { return game().sounds; }
inline SystemType system_type() { return game().system.type(); }
inline double room_speed() { return game().speed; }
inline double gui_width() { return game().gui_size.x; }
inline double gui_height() { return game().gui_size.y; }
inline void game_end() { game().ended = true; }

// From 0 up to, but not including, the limit.
inline double random_real(double limit) { return static_cast<double>(game().dice() >> 11) * 0x1p-53 * limit; }
inline double random_range(double low, double high) { return low + random_real(high - low); }
// Both ends included.
inline int random_int(int low, int high) { return low + static_cast<int>(random_real(high - low + 1)); }
template <class T>
T choose(std::initializer_list<T> choices) {
    return choices.begin()[random_int(0, static_cast<int>(choices.size()) - 1)];
}

// The pointer in GUI coordinates, and in the room's.
inline Point pointer_in_gui() {
    const Point place = game().input.pointer();
    return {place.x * gui_width(), place.y * gui_height()};
}
inline Point pointer_in_room() {
    const Point place = game().input.pointer();
    const Rect view = room_view();
    return {view.left + place.x * view.width(), view.top + place.y * view.height()};
}
// Whether it went down in this frame.
inline bool left_button_pressed() { return game().input.pressed(Button::left); }
inline bool key_held(Key key) { return game().input.held(key); }

}  // namespace vm
