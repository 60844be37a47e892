#include "frontend/pause_menu.h"

namespace vm {
namespace {

constexpr Point place_on_bar{140, 50};
constexpr int input_delay = 2;  // so that the tap that ends the pause does not reach the world

}  // namespace

void pause_game::create() {
    // It fades in over a second, whatever the frame rate.
    pause_init({.blur = true,
                .blur_amount = 0.25,
                .overlay = true,
                .overlay_color = {20, 15, 35},
                .overlay_alpha = 0.5,
                .fade_time = room_speed()});
    hold_frame(0);
}

void pause_game::alarm(int number) {
    if (number == resume_alarm) resume();
    if (number == input_alarm) give_input_back();
    if (number == bare_pause_alarm && may_pause()) pause_without_menu();
}

void pause_game::key_pressed(Key key) {
    if ((key != Key::escape && key != Key::backspace) || !takes_press()) return;
    isPaused ? set_alarm(resume_alarm, 1) : open_menu(/*with_click=*/false);
}

void pause_game::left_pressed() {
    if (takes_press() && !isPaused) open_menu(/*with_click=*/true);
}

void pause_game::step() {
    if (!isPaused) follow_bar(*this, place_on_bar);
}

void pause_game::draw_gui() {
    // The keys also pause a scripted sequence, and the menu needs its backdrop there as much as anywhere.
    pause_draw_background(0, 0);
    const auto* bar = instance_first<inventory>();
    if (!bar || !globals().g_gui_enabled) return;
    draw_sprite(*sprite(), image_index, place_on_bar.x, bar->inventory_current_y_position + place_on_bar.y);
}

bool pause_game::may_pause() const { return visible && !globals().g_show_diary; }

bool pause_game::takes_press() const {
    if (!may_pause()) return false;
    debug_log("Pause icon clicked!");
    return true;
}

void pause_game::open_menu(bool with_click) {
    save_and_take_input();
    game_fix_resolution();
    sounds().suspend_all();
    game_pause_real();
    // Only now: the pause silences every effect that is playing as it begins.
    if (with_click) sounds().play("snd_click");
    show_game_pointer();
    create_pause_menu();
    globals().g_show_settings = true;
    image_index = isPaused;
}

void pause_game::pause_without_menu() {
    save_and_take_input();
    game_fix_resolution();
    sounds().suspend_all();
    game_pause();
    game().pointer_sprite = "spr_cursor_default";
    game().system.show_system_pointer(false);
    globals().g_show_settings = true;
}

void pause_game::save_and_take_input() {
    savegame_global();
    if (isPaused) return;
    if (alarm_is_set(input_alarm)) give_input_back();  // the last pause has only just ended
    const auto* input = instance_first<mouse_controller_parent>();
    input_was_on_ = input && input->enabled;
    gui_was_on_ = globals().g_gui_enabled;
    mouse_disable();
}

void pause_game::resume() {
    cancel_alarm(resume_alarm);
    destroy_pause_menu();
    const bool close_up_wanted = globals().g_first_person_view;  // one that was about to open when the pause came
    game_resume();
    globals().g_first_person_view = close_up_wanted;
    globals().g_show_settings = false;
    sounds().restore_all();
    sounds().play("snd_click");
    image_index = isPaused;
    set_alarm(input_alarm, input_delay);
}

// A scripted sequence keeps the input off, whether it was under way at the pause or has begun since the resume.
void pause_game::give_input_back() {
    cancel_alarm(input_alarm);
    const bool sequence_began = gui_was_on_ && !globals().g_gui_enabled;
    if (input_was_on_ && !sequence_began) mouse_enable();
}

void register_pause_icon(Content& content) { content.add<pause_game>("spr_pause_icon"); }

}  // namespace vm
