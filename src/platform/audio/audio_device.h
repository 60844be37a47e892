#pragma once

#include "platform/audio/sound_clip.h"

#include <memory>
#include <vector>

namespace vm {

// One playback of a clip. Destroying it stops it at once, and it must not outlive its device.
class Voice {
public:
    virtual ~Voice() = default;

    virtual void set_gain(double gain) = 0;
    // A paused voice keeps its position. It fades out over a few milliseconds before it stands still, and fades in
    // again as it goes on, so that neither is heard as a tick.
    virtual void set_paused(bool paused) = 0;
    // Fades out over a few milliseconds and then stops; has_ended() tells when it is silent, and it may be destroyed.
    virtual void release() = 0;
    // Called once a frame. A voice that no sound card drives moves on by these seconds.
    virtual void update(double elapsed_seconds) = 0;
    // True once a one-time playback has run out, or a released one has faded out; never for a loop that plays on.
    virtual bool has_ended() const = 0;
    // Seconds from the clip's start; a loop comes back to 0.
    virtual double position() const = 0;
};

// Where sound goes. Calls to a device and to its voices come from one thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts the clip at once, and never fails: with no channel left, the voice keeps time unheard.
    virtual std::unique_ptr<Voice> play(std::shared_ptr<const SoundClip> clip, bool loop, double gain) = 0;
};

// The real mixer with no sound card behind it: time passes only in render().
class LoopbackAudioDevice : public AudioDevice {
public:
    static constexpr int sample_rate = 44100;

    // Mixes the next stretch and returns it as left and right samples in turn, from -1 to 1.
    virtual std::vector<float> render(double seconds) = 0;
};

// The machine's sound card, or a silent device when it has none. Clips are decoded as they play, on a thread of the
// device's own, so a long frame does not interrupt them. Only one sounding or loopback device may exist at a time.
std::unique_ptr<AudioDevice> open_audio_device();

// Plays nothing and decodes nothing, but its voices last as long as their clips and report their positions.
std::unique_ptr<AudioDevice> make_silent_audio_device();

// Throws FatalError when the mixer cannot render into memory.
std::unique_ptr<LoopbackAudioDevice> make_loopback_audio_device();

}  // namespace vm
