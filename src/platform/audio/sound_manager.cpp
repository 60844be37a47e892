/*
 * Keeps registered sounds in a list, with their gain, fade and running playbacks, and drives the
 * device's voices from it. play() adds a voice to its sound; stopping moves the sound's voices to
 * a separate list, where no lookup by name finds them. update() must be called regularly, since it
 * alone steps the fades, passes time to the voices of both lists and drops those that have ended.
 */
#include "platform/audio/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>

namespace vm {
namespace {

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace

bool SoundManager::Sound::is_in(std::string_view class_name) const { return contains(classes, class_name); }

void SoundManager::Sound::apply_gain(double value) {
    gain = value;
    for (Playback& playback : playbacks) playback.voice->set_gain(gain);
}

void SoundManager::Sound::advance_fade() {
    if (!fade) return;
    // frames_done counts up before it is used, so the first update already moves the gain. A fade
    // from 1 to 0 over 4 updates begins with t = 0.25, a weight of 0.0625 * 2.5 = 0.15625 and a
    // gain of 0.84375. The last has t = 1 and lands exactly on `to`.
    const double t = static_cast<double>(++fade->frames_done) / fade->frames_total;
    apply_gain(std::lerp(fade->from, fade->to, t * t * (3 - 2 * t)));
    if (fade->frames_done == fade->frames_total) fade.reset();
}

SoundManager::SoundManager(std::unique_ptr<AudioDevice> device, OggReader read_ogg)
    : device_(std::move(device)), read_ogg_(std::move(read_ogg)) {}

bool SoundManager::start() { return !std::exchange(started_, true); }

void SoundManager::create_class(std::string_view name) {
    if (!contains(classes_, name)) classes_.emplace_back(name);
}

bool SoundManager::register_sound(std::string_view name, std::string_view asset, std::string_view classes) {
    if (is_registered(name)) return false;
    Sound sound;
    sound.name = name;
    sound.asset = asset;
    // The reader and the clip may throw, so they run before sounds_ is touched.
    sound.clip = std::make_shared<const SoundClip>(asset, read_ogg_(asset));
    for (const auto word : std::views::split(classes, ' ')) {
        const std::string_view class_name(word.begin(), word.end());
        if (contains(classes_, class_name)) sound.classes.emplace_back(class_name);
    }
    sounds_.push_back(std::move(sound));
    return true;
}

void SoundManager::unregister(std::string_view name) {
    const auto found = std::ranges::find(sounds_, name, &Sound::name);
    if (found == sounds_.end()) return;
    // Must precede the erase, which would destroy any voices still in the sound.
    let_go(*found, /*ring_out=*/true);
    sounds_.erase(found);
}

bool SoundManager::is_registered(std::string_view name) const { return find(name) != nullptr; }

std::string SoundManager::asset_of(std::string_view name) const {
    const Sound* sound = find(name);
    return sound ? sound->asset : std::string();
}

int SoundManager::count() const { return static_cast<int>(sounds_.size()); }

std::string SoundManager::name_at(int index) const {
    return index >= 0 && index < count() ? sounds_[static_cast<std::size_t>(index)].name : std::string();
}

int SoundManager::play(std::string_view name, bool loop) {
    Sound* sound = find(name);
    if (!sound) return 0;
    // Handles count up across all sounds, so no two playbacks share one.
    sound->latest_handle = ++last_handle_;
    sound->playbacks.push_back({sound->latest_handle, loop, device_->play(sound->clip, loop, sound->gain)});
    return sound->latest_handle;
}

bool SoundManager::is_playing(std::string_view name) const {
    const Sound* sound = find(name);
    return sound && !sound->playbacks.empty();
}

void SoundManager::stop(std::string_view name) {
    // The gain and a running fade are left as they are, so the next play() takes them up.
    if (Sound* sound = find(name)) let_go(*sound);
}

void SoundManager::stop_class(std::string_view class_name) {
    for (Sound& sound : sounds_) {
        if (sound.is_in(class_name)) let_go(sound);
    }
}

double SoundManager::track_position(std::string_view name) const {
    const Sound* sound = find(name);
    if (!sound || sound->playbacks.empty()) return 0;
    const Playback& newest = sound->playbacks.back();
    // When the latest playback has ended and an older one still runs, back() is the older. With
    // handles 4 and 5, and 5 gone, 4 differs from latest_handle and the answer is 0.
    return newest.handle == sound->latest_handle ? newest.voice->position() : 0;
}

void SoundManager::set_volume(std::string_view name, double gain, int frames) {
    Sound* sound = find(name);
    if (!sound) return;
    const double target = std::clamp(gain, 0.0, 1.0);
    if (frames > 0) {
        // Starts from the gain reached so far, so replacing a fade halfway makes no jump.
        sound->fade = Fade{.from = sound->gain, .to = target, .frames_total = frames};
    } else {
        sound->fade.reset();
        sound->apply_gain(target);
    }
}

double SoundManager::get_volume(std::string_view name) const {
    const Sound* sound = find(name);
    return sound ? sound->gain : 0;
}

void SoundManager::set_class_volume(std::string_view class_name, double gain) {
    for (const Sound& sound : sounds_) {
        if (sound.is_in(class_name)) set_volume(sound.name, gain);
    }
}

void SoundManager::suspend_all() { set_all_paused(true); }

void SoundManager::restore_all() { set_all_paused(false); }

void SoundManager::update(double elapsed_seconds) {
    for (Sound& sound : sounds_) {
        sound.advance_fade();
        for (Playback& playback : sound.playbacks) playback.voice->update(elapsed_seconds);
        std::erase_if(sound.playbacks, [](const Playback& playback) { return playback.voice->has_ended(); });
    }
    for (const auto& voice : fading_) voice->update(elapsed_seconds);
    std::erase_if(fading_, [](const auto& voice) { return voice->has_ended(); });
}

SoundManager::Sound* SoundManager::find(std::string_view name) {
    // The manager is not const here, so casting away the const that the other overload added is
    // allowed.
    return const_cast<Sound*>(std::as_const(*this).find(name));
}

const SoundManager::Sound* SoundManager::find(std::string_view name) const {
    const auto found = std::ranges::find(sounds_, name, &Sound::name);
    return found == sounds_.end() ? nullptr : &*found;
}

void SoundManager::let_go(Sound& sound, bool ring_out) {
    for (Playback& playback : sound.playbacks) {
        // A 3 second clip at 2.5 has 0.5 left and rings out; at 1.5 it is released.
        const bool rings_out = ring_out && !playback.loop && !playback.suspended &&
                               sound.clip->seconds() - playback.voice->position() <= ring_out_seconds;
        if (!rings_out) playback.voice->release();
        // The move leaves null voices behind, so the playbacks must be cleared before anything
        // calls them.
        fading_.push_back(std::move(playback.voice));
    }
    sound.playbacks.clear();
}

void SoundManager::set_all_paused(bool paused) {
    for (Sound& sound : sounds_) {
        for (Playback& playback : sound.playbacks) {
            playback.voice->set_paused(paused);
            playback.suspended = paused;
        }
    }
}

}  // namespace vm
