#include "platform/audio/audio_device.h"
#include "platform/fatal.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace vm {
namespace {

// Each voice keeps about three quarters of a second decoded ahead of what is heard.
constexpr std::size_t buffer_frames = 4096;
constexpr std::size_t buffers_per_voice = 8;
constexpr auto refill_interval = std::chrono::milliseconds(20);
// A card that is gone swallows whatever is queued at once. Refilled at this pace, its voices still keep about time.
constexpr auto reconnect_interval = std::chrono::milliseconds(750);
// The loopback mixes in stretches this long, and so takes this long for each change of gain.
constexpr std::size_t loopback_update_frames = 256;
// A playback rises from silence over its first stretch this long. The loops and the wheelchair begin at -28 to
// -38 dBFS, and a step from silence to that is heard as a tick. A struck thing reaches half its peak in well under a
// millisecond, so the rise is shorter than a resume's: over 5 ms it would take 1.8 dB off the kettle's cap and 1.3 dB
// off the menu's click, over 2 ms at most 0.5 dB off any peak. It is laid on the samples, and so does not wait for the
// mixer's next stretch.
constexpr double start_fade_seconds = 0.002;

class StreamedVoice;

// An open OpenAL device and the voices that play on it.
class Mixer {
public:
    // Takes over the device, which may be null.
    Mixer(ALCdevice* device, const ALCint* attributes)
        : device_(device), context_(device ? alcCreateContext(device, attributes) : nullptr) {
        if (!context_) return;
        alcMakeContextCurrent(context_);
        ALCint frequency = 0;
        ALCint refresh = 0;
        alcGetIntegerv(device_, ALC_FREQUENCY, 1, &frequency);
        alcGetIntegerv(device_, ALC_REFRESH, 1, &refresh);
        if (frequency > 0 && refresh > 0) update_seconds_ = 1.0 / refresh;
    }
    ~Mixer() {
        if (context_) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool works() const { return context_ != nullptr; }
    ALCdevice* device() const { return device_; }
    // OpenAL moves a source's gain to a new value across the next stretch that it mixes, and never steps it. A voice
    // whose gain has been set to 0 is silent once the mixer has gone this far: on a card, the stretch that was being
    // mixed as the gain changed and the one that faded it; in a loopback, which mixes only when asked, the one.
    double fade_seconds() const { return updates_per_fade_ * update_seconds_; }
    void mix_on_request(double update_seconds) {
        update_seconds_ = update_seconds;
        updates_per_fade_ = 1;
    }
    std::unique_ptr<Voice> play(std::shared_ptr<const SoundClip> clip, bool loop, double gain);
    void refill();

private:
    friend class StreamedVoice;

    ALCdevice* device_;
    ALCcontext* context_;
    double update_seconds_ = 0.025;
    int updates_per_fade_ = 2;
    std::mutex mutex_;  // guards the list and every voice on it
    std::vector<StreamedVoice*> voices_;
};

class StreamedVoice final : public Voice {
public:
    // Takes over the source.
    StreamedVoice(Mixer& mixer, ALuint source, std::shared_ptr<const SoundClip> clip, bool loop, double gain)
        : mixer_(mixer), source_(source), clip_(std::move(clip)), decoder_(*clip_, loop), loop_(loop) {
        alGenBuffers(buffers_per_voice, buffers_.data());
        spare_buffers_.assign(buffers_.begin(), buffers_.end());
        // The sounds are mixed for two speakers already, and need no placing in a virtual room.
        if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        set_gain(gain);
        // Two buffers last until the next refill, and cost this frame little.
        queue_buffer();
        queue_buffer();
        alSourcePlay(source_);

        const std::lock_guard lock(mixer_.mutex_);
        mixer_.voices_.push_back(this);
    }

    ~StreamedVoice() override {
        const std::lock_guard lock(mixer_.mutex_);
        std::erase(mixer_.voices_, this);
        alSourceStop(source_);
        alDeleteSources(1, &source_);
        alDeleteBuffers(buffers_per_voice, buffers_.data());
    }

    void set_gain(double gain) override {
        const std::lock_guard lock(mixer_.mutex_);
        gain_ = static_cast<float>(gain);
        if (!fading_out()) alSourcef(source_, AL_GAIN, gain_);
    }

    // Pausing and releasing only turn the gain down here; refill() pauses or stops the source once that is heard.
    void set_paused(bool paused) override {
        const std::lock_guard lock(mixer_.mutex_);
        if (paused == paused_) return;
        paused_ = paused;
        if (paused) return fade_out();
        // The mixer still holds the gain of 0 that the source stood still at, and so fades it in from there.
        if (query(AL_SOURCE_STATE) == AL_PAUSED) alSourcePlay(source_);
        if (!released_) alSourcef(source_, AL_GAIN, gain_);
    }

    void release() override {
        const std::lock_guard lock(mixer_.mutex_);
        if (std::exchange(released_, true)) return;
        if (query(AL_SOURCE_STATE) == AL_PAUSED) return alSourceStop(source_);  // silent already
        if (!paused_) fade_out();
    }

    void update(double) override {}

    bool has_ended() const override {
        const std::lock_guard lock(mixer_.mutex_);
        return (decoded_all_ || released_) && query(AL_SOURCE_STATE) == AL_STOPPED;
    }

    double position() const override {
        const std::lock_guard lock(mixer_.mutex_);
        // A source that has stopped reports offset 0, though it has played all it was given.
        const ALint offset = query(AL_SAMPLE_OFFSET);
        const std::int64_t played = query(AL_SOURCE_STATE) == AL_STOPPED ? frames_queued_ : frames_retired_ + offset;
        return static_cast<double>(loop_ ? played % clip_->length() : played) / clip_->sample_rate();
    }

    // Swaps the buffers that have been heard for new ones, and brings a faded voice to a halt. The mixer's lock is
    // held.
    void refill() {
        const ALint state = query(AL_SOURCE_STATE);
        if (state == AL_PLAYING && fading_out() && played() - faded_at_ >= fade_frames()) {
            if (released_) {
                alSourceStop(source_);
                return;
            }
            alSourcePause(source_);
        }
        const bool ran_dry = state == AL_STOPPED;
        for (ALint heard = query(AL_BUFFERS_PROCESSED); heard > 0; --heard) retire_buffer();
        // Run out while it faded: there is nothing left to be heard until it is resumed.
        if (ran_dry && fading_out()) return;
        while (!spare_buffers_.empty() && !decoded_all_) queue_buffer();
        if (ran_dry && frames_queued_ > frames_retired_) alSourcePlay(source_);
    }

private:
    bool fading_out() const { return paused_ || released_; }

    void fade_out() {
        alSourcef(source_, AL_GAIN, 0);
        faded_at_ = played();
    }

    // Frames of the clip, counted from its start, that the mixer has gone through.
    std::int64_t played() const { return frames_retired_ + query(AL_SAMPLE_OFFSET); }

    std::int64_t fade_frames() const {
        return static_cast<std::int64_t>(std::ceil(mixer_.fade_seconds() * clip_->sample_rate()));
    }

    ALint query(ALenum property) const {
        ALint value = 0;
        alGetSourcei(source_, property, &value);
        return value;
    }

    void queue_buffer() {
        std::array<std::int16_t, buffer_frames * 2> storage;
        const auto channels = static_cast<std::size_t>(clip_->channels());
        const auto samples = std::span(storage).first(buffer_frames * channels);
        const auto decoded = samples.first(decoder_.read(samples));
        decoded_all_ = decoded.size() < samples.size();
        if (decoded.empty()) return;
        fade_in(decoded, channels);

        const ALuint buffer = spare_buffers_.back();
        spare_buffers_.pop_back();
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, decoded.data(),
                     static_cast<ALsizei>(decoded.size_bytes()), clip_->sample_rate());
        alSourceQueueBuffers(source_, 1, &buffer);
        frames_queued_ += static_cast<std::int64_t>(decoded.size() / channels);
    }

    // Scales what comes first in the playback along a smoothstep from 0; a loop's later rounds go through whole.
    void fade_in(std::span<std::int16_t> samples, std::size_t channels) const {
        const double fade = std::ceil(start_fade_seconds * clip_->sample_rate());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(frames_queued_ + static_cast<std::int64_t>(i / channels)) / fade;
            if (t >= 1) return;
            samples[i] = static_cast<std::int16_t>(std::lround(samples[i] * t * t * (3 - 2 * t)));
        }
    }

    void retire_buffer() {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        spare_buffers_.push_back(buffer);
        // Only the last buffer of a playback can be short.
        frames_retired_ = std::min(frames_retired_ + static_cast<std::int64_t>(buffer_frames), frames_queued_);
    }

    Mixer& mixer_;
    ALuint source_;
    std::shared_ptr<const SoundClip> clip_;
    ClipDecoder decoder_;
    bool loop_;
    float gain_ = 1;
    bool paused_ = false;
    bool released_ = false;
    std::int64_t faded_at_ = 0;
    bool decoded_all_ = false;
    std::array<ALuint, buffers_per_voice> buffers_{};
    std::vector<ALuint> spare_buffers_;
    std::int64_t frames_queued_ = 0;
    std::int64_t frames_retired_ = 0;
};

std::unique_ptr<Voice> Mixer::play(std::shared_ptr<const SoundClip> clip, bool loop, double gain) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (!alIsSource(source)) return make_silent_audio_device()->play(std::move(clip), loop, gain);
    return std::make_unique<StreamedVoice>(*this, source, std::move(clip), loop, gain);
}

void Mixer::refill() {
    const std::lock_guard lock(mutex_);
    for (StreamedVoice* voice : voices_) voice->refill();
}

class SoundCard final : public AudioDevice {
public:
    SoundCard() : mixer_(alcOpenDevice(nullptr), attributes) {
        if (works()) refiller_ = std::jthread([this](const std::stop_token& stop) { keep_refilling(stop); });
    }

    bool works() const { return mixer_.works(); }

    std::unique_ptr<Voice> play(std::shared_ptr<const SoundClip> clip, bool loop, double gain) override {
        return mixer_.play(std::move(clip), loop, gain);
    }

private:
    // The limiter holds down the rare moment when several effects peak together.
    static constexpr ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};

    void keep_refilling(const std::stop_token& stop) {
        std::mutex unshared;
        std::unique_lock lock(unshared);
        std::condition_variable_any stopped;
        while (!stop.stop_requested()) {
            if (!is_connected()) reconnect();
            mixer_.refill();
            stopped.wait_for(lock, stop, is_connected() ? refill_interval : reconnect_interval, [] { return false; });
        }
    }

    bool is_connected() const {
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(mixer_.device(), ALC_CONNECTED, 1, &connected);
        return connected != ALC_FALSE;
    }

    // After a headset has been unplugged, moves to whichever output is the default now.
    void reconnect() {
        using Reopen = ALCboolean (*)(ALCdevice*, const ALCchar*, const ALCint*);
        if (const auto reopen = reinterpret_cast<Reopen>(alcGetProcAddress(mixer_.device(), "alcReopenDeviceSOFT"))) {
            reopen(mixer_.device(), nullptr, attributes);
        }
    }

    Mixer mixer_;
    std::jthread refiller_;  // declared last, so that it is joined before the mixer goes
};

class Loopback final : public LoopbackAudioDevice {
public:
    Loopback() : mixer_(alcLoopbackOpenDeviceSOFT(nullptr), format) {
        if (!mixer_.works()) throw FatalError("OpenAL has no loopback device.");
        mixer_.mix_on_request(static_cast<double>(loopback_update_frames) / sample_rate);
    }

    std::unique_ptr<Voice> play(std::shared_ptr<const SoundClip> clip, bool loop, double gain) override {
        return mixer_.play(std::move(clip), loop, gain);
    }

    std::vector<float> render(double seconds) override {
        const auto frames = static_cast<std::size_t>(std::lround(seconds * sample_rate));
        std::vector<float> samples(frames * 2);
        for (std::size_t done = 0; done < frames; done += loopback_update_frames) {
            mixer_.refill();
            const auto count = static_cast<ALCsizei>(std::min(loopback_update_frames, frames - done));
            alcRenderSamplesSOFT(mixer_.device(), &samples[done * 2], count);
        }
        return samples;
    }

private:
    static constexpr ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sample_rate, 0};

    Mixer mixer_;
};

// The system's sound libraries print a page of complaints when they find no card, which to the game is no error.
class MutedStderr {
public:
    MutedStderr() : saved_(dup(STDERR_FILENO)) {
        if (saved_ < 0) return;
        if (const int nowhere = open("/dev/null", O_WRONLY); nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            close(nowhere);
        }
    }
    ~MutedStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

private:
    int saved_;
};

}  // namespace

std::unique_ptr<AudioDevice> open_audio_device() {
    const MutedStderr muted;
    if (auto card = std::make_unique<SoundCard>(); card->works()) return card;
    return make_silent_audio_device();
}

std::unique_ptr<LoopbackAudioDevice> make_loopback_audio_device() {
    const MutedStderr muted;
    return std::make_unique<Loopback>();
}

}  // namespace vm
