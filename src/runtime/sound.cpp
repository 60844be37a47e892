/*
 * Sets the gains of sounds from the player's sound and music levels, and starts or stops a sound
 * after asking whether it plays. The fades and the area mask have no loop of their own: the caller
 * calls them again and again, and each call works out the next gain. music_fade_in() also keeps
 * its progress between calls, in MusicFades.
 */
#include "runtime/sound.h"

#include "platform/engine.h"
#include "runtime/hooks.h"
#include "runtime/saves/store.h"

namespace vm {
namespace {

constexpr std::string_view sound_classes[] = {
    "menu",    "global",    "music",   "backgorund_sounds", "transition", "effect",
    "level_1", "level_cs1", "level_2", "level_3",           "level_4",    "level_5",
};

// How far each fade-in has come, from 0 to 1, which the gain cannot tell while the music is turned right down.
struct MusicFades {
    ByName<double> levels;
};

double sound_volume() { return get_savefile_settings("sound_level").number(); }

double music_volume() { return get_savefile_settings("music_level").number() * sound_volume(); }

}  // namespace

void start_sound_classes() {
    if (!sounds().start()) return;
    for (const std::string_view name : sound_classes) sounds().create_class(name);
}

void apply_volume_settings() {
    sounds().set_class_volume("global", sound_volume());
    sounds().set_class_volume("music", music_volume());
}

bool sound_asset_exists(std::string_view asset) {
    return game().files.exists(Files::join("sound", fmt::format("{}.ogg", asset)));
}

void sound_play_looped(std::string_view name) {
    if (!sounds().is_playing(name)) sounds().play(name, /*loop=*/true);
}

void sound_play_once(std::string_view name) {
    if (!sounds().is_playing(name)) sounds().play(name);
}

void sound_stop(std::string_view name) {
    if (sounds().is_playing(name)) sounds().stop(name);
}

void audio_set_volume(std::string_view name, double gain) { sounds().set_volume(name, gain); }

void audio_effect_mask(std::string_view name) {
    const double distance = std::abs(the(play_kind::player).x - self().x);
    const double reach = self().sprite_width() / 2;
    if (less(distance, reach)) {
        // In a sprite 400 wide the reach is 200, so 50 from the centre gives 0.75 of the sound
        // volume. The gain is set before the start, so that the loop does not begin at its former
        // one.
        audio_set_volume(name, (1 - distance / reach) * sound_volume());
        sound_play_looped(name);
    } else {
        sound_stop(name);
        audio_set_volume(name, sound_volume());
    }
}

bool music_fade_out(std::string_view name, double step) {
    if (!sounds().is_playing(name)) return false;

    const double gain = sounds().get_volume(name);
    // From a gain of 0.1 with a step of 0.05, two calls bring it to 0, and the third stops the
    // music and gives true. Later calls give false, as it no longer plays.
    if (greater(gain, 0)) {
        audio_set_volume(name, gain - step);
        return false;
    }
    sounds().stop(name);
    return true;
}

bool music_fade_in(std::string_view name, double step) {
    if (!sounds().is_registered(name)) return false;

    double& level = game().state<MusicFades>().levels[std::string(name)];
    if (!sounds().is_playing(name)) {
        level = 0;
        audio_set_volume(name, 0);
        sound_play_looped(name);
    } else if (greater(music_volume(), 0)) {
        // Taken from the gain itself, so a fade-in that interrupts a fade-out goes on from there.
        // At a music volume of 0 this would divide by zero, and the stored level counts on
        // instead.
        level = sounds().get_volume(name) / music_volume();
    }

    // Tested before the raise: from silence with a step of 0.5, two calls reach 1 and the third
    // gives true.
    const bool arrived = at_least(level, 1);
    level = std::min(1.0, level + step);
    audio_set_volume(name, level * music_volume());
    return arrived;
}

}  // namespace vm
