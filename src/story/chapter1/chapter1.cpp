/*
 * Picks the chapter's music by room and riddle, decides when its things may offer an icon, and
 * registers its kinds. The music controller starts a loop when made, and settles crickets and
 * clock two steps later in its alarm. Things run follow_tutorial() ahead of Thing::step(), so the
 * base step sees the tutorial's latest say.
 */
#include "story/chapter1/chapter1.h"

#include "story/story.h"

namespace vm {
namespace {

// Made in each of the chapter's three rooms.
struct level_1_music_controller : Kind<"level_1_music_controller"> {
    void create() override {
        if (riddle_is_cracked()) {
            sound_stop("snd_1_crickets");
            sound_stop("snd_level_1_loop");
            sound_play_looped("snd_level_1_end_loop");
        } else {
            sound_play_looped("snd_level_1_loop");
        }
        set_alarm(0, 2);
    }

    void alarm(int) override {
        const std::string room = current_level_get();
        const bool crickets_heard = sounds().is_playing("snd_1_crickets") || sounds().is_playing("snd_1_crickets_low");
        if (room == "level_1_0_2" && !riddle_is_cracked() && !crickets_heard) {
            sound_play_looped(get_savefile_var("window_unlocked") ? "snd_1_crickets" : "snd_1_crickets_low");
        }
        if (room == "level_1_1" || room == "level_1_0_2") sound_stop("snd_1_clock");
    }
};

}  // namespace

void HomeThing::create() {
    Thing::create();
    disable_if_onboarding_in_progress();
}

void HomeThing::follow_tutorial() {
    disable_if_onboarding_in_progress();
    // Must come after the block above, which it lifts: with tutorial_stage 6, only while
    // how_to_play_stage is 6.
    if (tutorial_stage && get_savefile_global("how_to_play_stage") == *tutorial_stage) mobile_disable = false;
}

void HomeThing::step() {
    follow_tutorial();
    Thing::step();
}

void FirstRoomThing::step() {
    follow_tutorial();
    if (!get_savefile_global("how_to_play_offered")) mobile_disable = true;
    // Not HomeThing::step(), which would run follow_tutorial() again and could undo the line
    // above.
    Thing::step();
}

void register_chapter1(Content& content) {
    content.add<level_1_music_controller>();
    register_bedroom(content);
    register_cat_clock(content);
    register_kitchen(content);
    register_stove(content);
    register_window(content);
    register_rings(content);
    register_planets(content);
    register_tutorial(content);
}

}  // namespace vm
