#include "frontend/screens.h"

#include <cstdint>
#include <optional>

namespace vm {
namespace {

// As a finger makes them: the second tap comes within half a second, and lands close to the first.
constexpr std::int64_t double_tap_frames = 15;
constexpr double double_tap_reach = 50;

struct ScreenTaps {
    std::optional<Point> latest;  // the latest tap on a screen of the menus
    std::int64_t latest_frame = 0;
    std::optional<Point> opening;  // the one that left the screen before this one
    std::int64_t opening_frame = 0;
};

}  // namespace

void menu_button_parent::begin_step() {
    if (!game().input.pressed(Button::left)) return;
    ScreenTaps& taps = game().state<ScreenTaps>();
    const Point at = pointer_in_gui();
    if (taps.opening && game().frames_run() - taps.opening_frame <= double_tap_frames &&
        point_distance(at, *taps.opening) <= double_tap_reach) {
        return game().input.spend_press();
    }
    taps.latest = at;
    taps.latest_frame = game().frames_run();
}

void menu_button_parent::room_end() {
    ScreenTaps& taps = game().state<ScreenTaps>();
    const bool left_by_a_tap = taps.latest && taps.latest_frame == game().frames_run();
    taps.opening = left_by_a_tap ? taps.latest : std::nullopt;
    taps.opening_frame = taps.latest_frame;
}

void menu_button_parent::global_left_pressed() {
    if (under_pointer()) activate();
}

void enter_menu_sound(std::string_view sound, std::string_view classes) {
    if (!sounds().is_registered(sound)) sounds().register_sound(sound, sound, classes);
}

ValueMap read_slot_record(int slot) { return map_load_encrypted(global_file_of_slot(slot)).value_or(ValueMap()); }

void step_volume(std::string_view level_key, int direction) {
    const double level = get_savefile_settings(level_key).number();
    if (direction > 0 ? less(level, 1) : greater(level, 0)) {
        set_savefile_settings(level_key, std::clamp(level + 0.1 * direction, 0.0, 1.0));
        savegame_settings();
    }
    apply_volume_settings();
}

std::string volume_text(std::string_view level_key) {
    return std::to_string(std::lround(get_savefile_settings(level_key).number() * 100));
}

}  // namespace vm
