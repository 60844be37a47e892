#include "frontend/screens.h"

namespace vm {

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
