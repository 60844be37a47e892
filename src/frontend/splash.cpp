/*
 * Shows a logo that brightens by 0.05 every two frames, hides it after a further wait of 50, and
 * goes to the menu 20 frames later. Alarms drive the fade and the change of room; step() takes
 * over between them once the logo is fully bright.
 */
#include "frontend/screens.h"

namespace vm {
namespace {

// Fades in, holds, vanishes, and leads to the menu.
struct splash_logo : Kind<"splash_logo"> {
    enum { fade_alarm, sound_alarm, menu_alarm };

    bool logo_fade_in_finished = false;
    bool trigger_main_music = false;

    void create() override {
        image_alpha = 0;
        set_alarm(fade_alarm, 10);
        set_alarm(sound_alarm, 1);
    }

    void alarm(int number) override {
        if (number == fade_alarm) brighten();
        if (number == sound_alarm) sounds().register_sound("snd_splash_sound", "snd_splash_sound", "global music menu");
        if (number == menu_alarm) room_goto("menu");
    }

    void brighten() {
        logo_fade_in_finished = at_least(image_alpha, 1);
        image_alpha = logo_fade_in_finished ? 1 : image_alpha + 0.05;
        if (!logo_fade_in_finished) set_alarm(fade_alarm, 2);
    }

    void step() override {
        if (!logo_fade_in_finished || !wait(50, "spalsh_wait")) return;
        image_alpha = 0;
        // The menu alarm is set once; setting it again on later steps could keep putting off the
        // change of room.
        if (trigger_main_music) return;
        trigger_main_music = true;
        set_alarm(menu_alarm, 20);
    }
};

}  // namespace

void register_splash(Content& content) { content.add<splash_logo>("spr_splash_logo"); }

}  // namespace vm
