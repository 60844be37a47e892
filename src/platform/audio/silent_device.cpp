/*
 * Stands in for a real audio output by keeping time without making sound. The device hands out
 * voices that add up the seconds passed to update(), and from that sum they report a position and
 * an end, so callers see playbacks run their course.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

class SilentVoice final : public Voice {
public:
    SilentVoice(double length, bool loop) : length_(length), loop_(loop) {}

    void set_gain(double) override {}
    void set_paused(bool paused) override { paused_ = paused; }
    // Nothing is heard, so nothing needs to fade.
    void release() override { released_ = true; }
    void update(double elapsed_seconds) override {
        if (!paused_) played_ += elapsed_seconds;
    }
    bool has_ended() const override { return released_ || (!loop_ && played_ >= length_); }
    // A loop wraps round: 6 seconds played of a 2.5 second clip give position 1.0, and without the
    // loop 2.5.
    double position() const override { return loop_ ? std::fmod(played_, length_) : std::min(played_, length_); }

private:
    double length_;
    bool loop_;
    bool paused_ = false;
    bool released_ = false;
    double played_ = 0;
};

class SilentDevice final : public AudioDevice {
public:
    std::unique_ptr<Voice> play(std::shared_ptr<const SoundClip> clip, bool loop, double) override {
        return std::make_unique<SilentVoice>(clip->seconds(), loop);
    }
};

}  // namespace

std::unique_ptr<AudioDevice> make_silent_audio_device() { return std::make_unique<SilentDevice>(); }

}  // namespace vm
