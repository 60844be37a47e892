#pragma once

// What the screens of the front end share.

#include <string>
#include <string_view>

#include "play/play.h"

namespace vm {

// A translated label that brightens under the pointer and acts when it is pressed. All in room coordinates.
//
// Every screen of the menus has one, and it keeps the second tap of a quick double tap from acting on whatever the
// screen that the first tap opened shows under the finger.
struct menu_button_parent : Kind<"menu_button_parent"> {
    explicit menu_button_parent(std::string_view key = {}) : text_key(key) {}

    std::string_view text_key;
    std::string text;
    bool hover = false;

    void create() override { text = translate(text_key); }
    void begin_step() override;
    void room_end() override;
    void global_left_pressed() override;
    void step() override { hover = under_pointer(); }
    void draw() override { draw_text_button(position(), text, hover); }

protected:
    virtual void activate() {}

private:
    bool under_pointer() const { return text_button_box(position(), text).contains(pointer_in_room()); }
};

struct menu_titles_parent : Kind<"menu_titles_parent"> {
    explicit menu_titles_parent(std::string_view key = {}) : text_key(key) {}

    std::string_view text_key;
    std::string text;

    void create() override { text = translate(text_key); }
    void draw() override { draw_text(x, y, text, title_style); }
};

// For the name of a row of settings.
inline constexpr TextStyle row_label_style{.font = fnt_menu, .down = Align::centre};

inline void play_menu_click() { sounds().play("snd_menu_click"); }
// Registers a sound of the menus unless it is registered already: they stay so on the sub-screens.
void enter_menu_sound(std::string_view sound, std::string_view classes);
inline void enter_menu_click() { enter_menu_sound("snd_menu_click", "global menu"); }
inline bool slot_is_chosen() { return get_savefile_settings("current_savefile") != 0; }
// A slot's global map as it is on disk, chosen or not. Empty when the file is missing.
ValueMap read_slot_record(int slot);

// Moves "sound_level" or "music_level" a tenth up (1) or down (-1), saves it, and applies both levels.
void step_volume(std::string_view level_key, int direction);
inline std::string_view arrow_sprite(int direction) { return direction > 0 ? "spr_arrow_right" : "spr_arrow_left"; }
// "0" to "100".
std::string volume_text(std::string_view level_key);

void register_splash(Content& content);
void register_main_menu(Content& content);
void register_slot_screens(Content& content);
void register_difficulty_selectors(Content& content);
void register_level_select(Content& content);
void register_settings_screen(Content& content);
void register_pause_icon(Content& content);
void register_pause_menu(Content& content);
void register_end_screen(Content& content);
void register_developer_menu(Content& content);

}  // namespace vm
