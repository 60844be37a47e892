#include "story/chapter4/chapter4.h"

#include "story/story.h"

namespace vm {
namespace {

// Made in each of the chapter's three rooms. There is a second of silence between the cemetery and home.
struct level_4_music_controller : Kind<"level_4_music_controller"> {
    void create() override {
        if (current_level_get() == "level_4_0") return sound_play_looped("snd_level_4_cemetery_loop");
        sound_stop("snd_level_4_cemetery_loop");
        if (!sounds().is_playing("snd_level_4_loop")) set_alarm(0, 30);
    }
    void alarm(int) override { sound_play_looped("snd_level_4_loop"); }
};

}  // namespace

void register_chapter4(Content& content) {
    content.add<level_4_music_controller>();
    register_cemetery(content);
    register_bedroom_revisited(content);
    register_open_window(content);
    register_blackout(content);
}

}  // namespace vm
