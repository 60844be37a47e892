// The last screen of the episode: a few closing words, the way back to the menu, and the makers' page.

#include "build_settings.h"
#include "frontend/screens.h"

namespace vm {
namespace {

constexpr std::string_view category = "Epiosde 1 fisnish screen";

std::string_view source_name() {
    switch (system_type()) {
        case SystemType::windows: return "windows";
        case SystemType::linux_desktop: return "linux";
        case SystemType::macos: return "mac";
        case SystemType::ios: return "ios";
        case SystemType::android: return "android";
        default: return "unknown";
    }
}

struct end_of_ep_controller : Kind<"end_of_ep_controller"> {
    void create() override {
        enable_cursor();
        disable_gui();
        disable_diary();
        report_event(category, "screen shown");
    }
};

// The words of the screen are drawn over its picture, as the HUD is over a room, so that a pause's snapshot holds
// the picture alone and the pause menu is not read twice. The room's view is the GUI's, so the places are the same.
struct end_of_ep_text : Kind<"end_of_ep_text"> {
    std::string text = translate("end_of_episode_1_main_text");

    void draw() override {}
    void draw_gui() override { draw_text(x, y, text, message_style); }
};

struct end_of_ep_back_to_menu : Kind<"end_of_ep_back_to_menu", menu_button_parent> {
    end_of_ep_back_to_menu() : Kind("exit_to_menu_label") {}

    void draw() override {}
    void draw_gui() override { draw_text_button(position(), text, hover); }

    void activate() override {
        report_event(category, "Go to menu button clicked");
        translator_init();
        texture_flush();
        audio_flush();
        // After the flush, or it would be cut off at once. The menu keeps this registration as its own.
        enter_menu_click();
        apply_volume_settings();
        play_menu_click();
        room_goto("menu");
    }
};

// Opens the page once a visit.
struct end_of_ep_go_to_fb_button : Kind<"end_of_ep_go_to_fb_button"> {
    std::string text = translate("end_of_episode_one_go_to_fb_btn");
    bool pressed = false;
    bool hover = false;

    void create() override { move_to({gui_width() / 2, 510}); }

    void global_left_pressed() override {
        if (pressed || !under_pointer()) return;
        report_event(category, "Go to facebook page button clicked");
        pressed = true;
        game().system.open_url(
            fmt::format("https://{}/game-finished?source={}&episode=1", build_settings::maker_host, source_name()));
    }

    void step() override { hover = under_pointer(); }
    void draw() override {}
    void draw_gui() override { draw_plate_button(position(), text); }

    bool under_pointer() const { return plate_button_box(position(), text).contains(pointer_in_gui()); }
};

}  // namespace

void register_end_screen(Content& content) {
    content.add<end_of_ep_controller>();
    content.add<end_of_ep_text>();
    content.add<end_of_ep_back_to_menu>();
    content.add<end_of_ep_go_to_fb_button>("spr_button_default");
}

}  // namespace vm
