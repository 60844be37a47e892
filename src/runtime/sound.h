#pragma once

// The game's rules for sound, on top of sounds().

#include <string_view>

namespace vm {

// Starts the sound manager and creates the game's classes. Harmless when done before.
void start_sound_classes();
// Sets class "global" to the settings' sound level, and then "music" to the music level times that. Sounds that are
// registered afterwards play at full gain until the next call.
void apply_volume_settings();

// Whether the data folder holds that asset.
bool sound_asset_exists(std::string_view asset);

// These two do nothing while the sound plays.
void sound_play_looped(std::string_view name);
void sound_play_once(std::string_view name);
void sound_stop(std::string_view name);
void audio_set_volume(std::string_view name, double gain);

// For the step of an entity whose sprite is the area in which a loop is heard: loudest with Tavi at its centre, and
// silent at its left and right edges.
void audio_effect_mask(std::string_view name);

// Each call changes the gain by `step`. True once the music has been stopped.
bool music_fade_out(std::string_view name, double step);
// Starts the loop if need be. Each call raises it by `step` of the settings' music volume; true once it is there.
bool music_fade_in(std::string_view name, double step);

}  // namespace vm
