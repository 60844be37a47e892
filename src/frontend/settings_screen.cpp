// The main menu's settings: music, sound and language, each saved as soon as it changes.

#include "frontend/screens.h"

namespace vm {
namespace {

// For the settings' "language", 1 to 6.
constexpr std::string_view language_codes[] = {"EN", "PL", "FR", "DE", "RU", "UK"};
constexpr int language_count = std::ssize(language_codes);

// Turns the stored 1 to 6 into an index of 0 to 5. Any other number, such as 0 or 7, gives
// nullopt; then no code is drawn and the language arrows change nothing.
std::optional<int> language_index() {
    const int index = get_savefile_settings("language").integer() - 1;
    return index >= 0 && index < language_count ? std::optional(index) : std::nullopt;
}

void step_language(int direction) {
    const auto index = language_index();
    if (!index) return;
    // Wraps at both ends. From EN going down, (0 - 1 + 6) % 6 + 1 = 6, which is UK; from UK going
    // up, (5 + 1 + 6) % 6 + 1 = 1. Without the added count the first would be negative, as % keeps
    // the sign in C++.
    set_savefile_settings("language", (*index + direction + language_count) % language_count + 1);
    savegame_settings();
}

struct RowLabel : Entity {
    explicit RowLabel(std::string_view key) : text(translate(key)) {}
    void draw() override { draw_text(x, y, text, row_label_style); }

    std::string text;
};

struct MenuVolumeValue : Entity {
    explicit MenuVolumeValue(std::string_view key) : level_key(key) {}
    // Reads the setting at every draw, so an arrow need not tell the value that it has changed.
    void draw() override { draw_text(x, y, volume_text(level_key), label_style); }

    std::string_view level_key;
};

struct language_value : Kind<"language_value"> {
    void draw() override {
        if (const auto index = language_index()) draw_text(x, y, language_codes[*index], label_style);
    }
};

// One arrow: the kind it is registered as, the settings key it changes, and the step, which also
// picks its sprite.
struct ArrowRow {
    std::string_view kind;
    std::string_view setting;
    int direction;
};

constexpr ArrowRow arrows[] = {
    {"music_down_arrow", "music_level", -1}, {"music_up_arrow", "music_level", 1},
    {"sound_down_arrow", "sound_level", -1}, {"sound_up_arrow", "sound_level", 1},
    {"lang_up_arrow", "language", -1},       {"lang_down_arrow", "language", 1},
};

struct settings_arrow_parent : Kind<"settings_arrow_parent"> {
    explicit settings_arrow_parent(const ArrowRow& arrow) : row(arrow) {}

    void create() override { hold_frame(0); }
    // The comparison gives 0 or 1, so frame 1 shows while the arrow touches the cursor's instance.
    void step() override { image_index = meeting(mouse_cursor_controller::kind_name) != nullptr; }

    void left_pressed() override {
        // Both functions save the settings themselves. The click follows, so a new sound level has
        // been applied before it plays.
        row.setting == "language" ? step_language(row.direction) : step_volume(row.setting, row.direction);
        play_menu_click();
    }

    ArrowRow row;
};

}  // namespace

void register_settings_screen(Content& content) {
    content.add_row<menu_titles_parent>("settings_title", {}, "settings_label");
    // Each of these kinds is named after its text key.
    for (const char* label : {"music_label", "sound_label", "language_label"})
        content.add_row<RowLabel>(label, {}, label);
    content.add_row<MenuVolumeValue>("music_value", {}, "music_level");
    content.add_row<MenuVolumeValue>("sound_value", {}, "sound_level");
    content.add<language_value>();

    content.add<settings_arrow_parent>();
    for (const ArrowRow& row : arrows) {
        content.add_row<settings_arrow_parent>(row.kind, arrow_sprite(row.direction), row);
    }
}

}  // namespace vm
