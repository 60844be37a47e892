/*
 * Tests the sound manager on three kinds of device. The silent one keeps time only through
 * update(), which suits tests of names, classes, volumes and positions. The loopback one hands
 * back the mix as samples, so that loops, fades, pauses and ticks can be measured in what would be
 * heard. The device that the platform opens is tried only briefly. All but the test of damaged
 * assets build on make_sounds, with its two real recordings, whistle and wheels.
 */
#include "platform/audio/sound_manager.h"
#include "platform/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace vm {
namespace {

constexpr double frame = 1.0 / 30;
// The lengths of the two baked recordings below. Several tests reckon positions from them, so they
// must change along with the files.
constexpr double whistle_seconds = 15.2;
constexpr double wheels_seconds = 5.2;

std::string read_baked(std::string_view asset) {
    std::ostringstream bytes;
    bytes << std::ifstream(VELLAMORE_DATA_DIR "/sound/" + std::string(asset) + ".ogg", std::ios::binary).rdbuf();
    return bytes.str();
}

SoundManager make_sounds(std::unique_ptr<AudioDevice> device = make_silent_audio_device()) {
    SoundManager sounds(std::move(device), read_baked);
    // Classes are made before the sounds that name them. The wheels also name a class called
    // later, which is left out here on purpose; one of the tests creates it afterwards.
    for (const char* name : {"global", "music", "effect"}) sounds.create_class(name);
    sounds.register_sound("whistle", "snd_1_kettlewhistle", "global effect");
    sounds.register_sound("wheels", "snd_wheelchair", "global music later");
    return sounds;
}

TEST(SoundManager, KeepsTheFirstRegistrationOfANameUntilItIsUnregistered) {
    SoundManager sounds = make_sounds();
    EXPECT_TRUE(sounds.start());
    EXPECT_FALSE(sounds.start());

    // The refused call must leave the classes alone as well: had it put the whistle into music,
    // the volume set next would reach it.
    EXPECT_FALSE(sounds.register_sound("whistle", "snd_click_1", "music"));
    sounds.set_class_volume("music", 0.5);
    EXPECT_EQ(sounds.get_volume("whistle"), 1);

    sounds.play("whistle");
    sounds.unregister("whistle");
    EXPECT_FALSE(sounds.is_registered("whistle"));
    // An unknown name is no error: play gives 0, and stop does nothing.
    EXPECT_EQ(sounds.play("whistle"), 0);
    sounds.stop("whistle");

    // Once unregistered, the name is free for another asset. It comes back as new, not playing and
    // at full volume, and goes to the end of the order.
    EXPECT_TRUE(sounds.register_sound("whistle", "snd_click_1", "music"));
    EXPECT_FALSE(sounds.is_playing("whistle"));
    EXPECT_EQ(sounds.get_volume("whistle"), 1) << "a class volume does not reach sounds that come later";
    ASSERT_EQ(sounds.count(), 2);
    EXPECT_EQ(sounds.name_at(0), "wheels");
    EXPECT_EQ(sounds.name_at(1), "whistle");
}

TEST(SoundManager, ClassCallsReachTheirMembersAlone) {
    SoundManager sounds = make_sounds();
    // Created after the wheels were registered, so they are not among its members and the 0.1
    // below does not reach them.
    sounds.create_class("later");
    sounds.set_class_volume("global", 0.8);
    // A class volume replaces the one before it instead of multiplying with it: the wheels end at
    // 0.4, not at 0.32.
    sounds.set_class_volume("music", 0.4);
    sounds.set_class_volume("later", 0.1);
    EXPECT_EQ(sounds.get_volume("whistle"), 0.8);
    EXPECT_EQ(sounds.get_volume("wheels"), 0.4);

    sounds.play("whistle");
    // Two playbacks of one sound; stopping the class has to end both.
    sounds.play("whistle");
    sounds.play("wheels", true);
    sounds.stop_class("effect");
    EXPECT_FALSE(sounds.is_playing("whistle"));
    EXPECT_TRUE(sounds.is_playing("wheels"));
}

TEST(SoundManager, KeepsTimeWithoutASoundCard) {
    SoundManager sounds = make_sounds();
    sounds.play("wheels", true);
    const int first = sounds.play("whistle");
    sounds.update(10);
    EXPECT_NEAR(sounds.track_position("whistle"), 10, 1e-9);
    // The loop has come round once, so 10 s of playing leave it at 10 - 5.2 = 4.8 s.
    EXPECT_NEAR(sounds.track_position("wheels"), 10 - wheels_seconds, 1e-4);

    sounds.suspend_all();
    // A minute that passes while suspended must not count.
    sounds.update(60);
    sounds.restore_all();
    EXPECT_NEAR(sounds.track_position("whistle"), 10, 1e-9);

    EXPECT_NE(sounds.play("whistle"), first);
    // The first playback, already 10 s ahead, ends during this step. The second stands one frame
    // before its end and is carried past it by the next two frames.
    sounds.update(whistle_seconds - frame);
    EXPECT_TRUE(sounds.is_playing("whistle")) << "the second playback outlasts the first";
    sounds.update(2 * frame);
    EXPECT_FALSE(sounds.is_playing("whistle"));
    // With nothing playing the position is 0.
    EXPECT_EQ(sounds.track_position("whistle"), 0);
    EXPECT_TRUE(sounds.is_playing("wheels"));
}

TEST(SoundManager, FadesAlongASmoothstepUntilAnotherVolumeIsSet) {
    SoundManager sounds = make_sounds();
    const auto volume_after = [&](int frames) {
        for (int i = 0; i < frames; ++i) sounds.update(frame);
        return sounds.get_volume("wheels");
    };
    // The fade is given in frames. Suspending the sounds does not hold it up, as the next steps
    // show.
    sounds.set_volume("wheels", 0, 30);
    sounds.suspend_all();
    // A fifth of the way along, the smoothstep is 3 * 0.04 - 2 * 0.008 = 0.104, which leaves 1 -
    // 0.104 = 0.896.
    EXPECT_NEAR(volume_after(6), 0.896, 1e-9);
    EXPECT_GT(volume_after(23), 0);
    EXPECT_EQ(volume_after(1), 0);

    sounds.set_volume("wheels", 1, 30);
    EXPECT_NEAR(volume_after(15), 0.5, 1e-9);
    // Setting a volume ends the fade halfway; otherwise the next 30 frames would carry it on to 1.
    sounds.set_class_volume("music", 0.2);
    EXPECT_EQ(volume_after(30), 0.2);
}

TEST(SoundManager, NamesADamagedAssetAtRegistration) {
    const std::string whole = read_baked("snd_wheelchair");
    std::string flipped = whole;
    // A single bit changed in the middle, which the checksum of an Ogg page shows up.
    flipped[whole.size() / 2] ^= 1;
    const std::string cut_in_a_page = whole.substr(0, whole.size() - 10);
    // Cuts where the last page begins, so that the remaining pages are whole and only the end of
    // the stream is missing.
    const std::string cut_between_pages = whole.substr(0, whole.rfind("OggS"));

    for (const std::string& bytes : {std::string(), std::string("text"), flipped, cut_in_a_page, cut_between_pages}) {
        SoundManager sounds(make_silent_audio_device(), [&](std::string_view) { return bytes; });
        try {
            sounds.register_sound("name", "snd_broken", "");
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const FatalError& error) {
            // The message must name the asset, and the failed registration must leave nothing
            // behind.
            EXPECT_NE(std::string_view(error.what()).find("snd_broken"), std::string_view::npos);
        }
        EXPECT_EQ(sounds.count(), 0);
    }
}

// The sound manager owns the device, while the test keeps a reference to it in order to render
// what is heard.
class Mixing : public testing::Test {
protected:
    Mixing() : Mixing(make_loopback_audio_device()) {}

    // The root mean square of what is heard in the next stretch.
    double listen(double seconds) {
        // Rendering moves the playbacks on, but fades advance and ended sounds are noticed only in
        // update(). Tests that need both call both.
        const std::vector<float> samples = device.render(seconds);
        double sum = 0;
        for (const float sample : samples) sum += sample * sample;
        return std::sqrt(sum / static_cast<double>(samples.size()));
    }

    LoopbackAudioDevice& device;
    SoundManager sounds;

private:
    // Takes the device as an argument because it is needed twice: first for the reference, then to
    // be moved into the manager. Members are initialised in the order of their declaration, so
    // device must stay declared before sounds.
    explicit Mixing(std::unique_ptr<LoopbackAudioDevice> owned)
        : device(*owned), sounds(make_sounds(std::move(owned))) {}
};

TEST_F(Mixing, ALoopComesOutSampleForSampleAcrossItsJoin) {
    sounds.play("wheels", true);
    const std::vector<float> heard = device.render(2.5 * wheels_seconds);

    const SoundClip clip("wheels", read_baked("snd_wheelchair"));
    std::vector<std::int16_t> once(static_cast<std::size_t>(clip.length() * 2));
    ASSERT_EQ(ClipDecoder(clip, false).read(once), once.size());
    double worst = 0;
    // The first 2048 frames are left out, as the gain still rises there when a playback starts.
    constexpr std::size_t gain_ramp = 4096;
    for (std::size_t i = gain_ramp; i < heard.size(); ++i) {
        // The decoded recording is repeated by the remainder, so a sample lost or added at the
        // join would shift all that follows and show up as a large difference.
        worst = std::max(worst, std::abs(heard[i] - once[i % once.size()] / 32768.0));
    }
    EXPECT_LT(worst, 1e-3);
    EXPECT_NEAR(sounds.track_position("wheels"), wheels_seconds / 2, 0.01);
}

TEST_F(Mixing, PlaybacksAddUpAndFollowTheirFade) {
    sounds.play("wheels", true);
    // One whole round of the loop, so that the measure does not depend on where it begins. It also
    // brings the loop back to its start, so the second playback runs in step with the first and
    // the amplitudes simply add up to twice the level.
    const double alone = listen(wheels_seconds);
    ASSERT_GT(alone, 0.01);
    sounds.play("wheels", true);
    EXPECT_NEAR(listen(wheels_seconds) / alone, 2, 0.02);

    // A fade of two frames. After the first update each playback is at half its volume, so the two
    // together are as loud as one was.
    sounds.set_volume("wheels", 0, 2);
    sounds.update(frame);
    EXPECT_NEAR(listen(wheels_seconds) / alone, 1, 0.02);
    sounds.update(frame);
    // Lets the gain run down before the silence is measured.
    listen(0.1);
    EXPECT_LT(listen(1), 1e-5);
}

TEST_F(Mixing, ASuspendedSoundIsSilentAndGoesOnWhereItWas) {
    sounds.play("whistle");
    // The whistle builds up slowly, so it has to be well under way before its silence or its
    // return tells anything.
    listen(13);
    sounds.suspend_all();
    listen(0.1);
    EXPECT_LT(listen(5), 1e-5);
    sounds.update(5);
    EXPECT_NEAR(sounds.track_position("whistle"), 13, 0.01);

    // Only what was playing at the time is suspended; a sound started afterwards is heard.
    sounds.play("wheels");
    EXPECT_GT(listen(1), 0.01) << "the pause menu's own clicks are heard";
    sounds.stop("wheels");

    sounds.restore_all();
    EXPECT_GT(listen(0.5), 0.01);
    EXPECT_NEAR(sounds.track_position("whistle"), 13.5, 0.01);
    // Goes past the end at 15.2 s, which the manager notices at the next update.
    listen(2);
    sounds.update(frame);
    EXPECT_FALSE(sounds.is_playing("whistle"));
}

// Seconds into the recording of the first place where it jumps between silence and sound from one sample to the
// next, which a listener hears as a tick; -1 when there is none. A fade of a few milliseconds leaves no such jump.
double first_tick(const std::vector<float>& heard) {
    constexpr float audible = 0.004f;  // -48 dBFS, far above the last step of a fade
    constexpr float silent = 1e-5f;
    constexpr std::ptrdiff_t still = 32;  // frames of silence on the quiet side
    const auto frames = static_cast<std::ptrdiff_t>(heard.size() / 2);
    const auto at = [&](std::ptrdiff_t index, int channel) {
        return std::abs(heard[static_cast<std::size_t>(index * 2 + channel)]);
    };
    const auto quiet = [&](std::ptrdiff_t from, std::ptrdiff_t to, int channel) {
        // Kept within the recording, so close to its ends fewer than 32 frames have to be quiet.
        for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(from, 0); i < std::min(to, frames); ++i) {
            if (at(i, channel) >= silent) return false;
        }
        return true;
    };
    for (std::ptrdiff_t i = 1; i < frames; ++i) {
        for (int c : {0, 1}) {
            // A loud sample right beside 32 silent frames is a jump. A wave that crosses zero is
            // not silent for that long, and a fade passes through values between the two limits
            // first. The channels are judged apart, as one alone can tick.
            const bool cut = at(i - 1, c) >= audible && quiet(i, i + still, c);
            const bool burst = at(i, c) >= audible && quiet(i - still, i, c);
            if (cut || burst) return static_cast<double>(i) / LoopbackAudioDevice::sample_rate;
        }
    }
    return -1;
}

// Seconds from the start of the recording to the last sample that is still heard.
double heard_until(const std::vector<float>& heard) {
    // Searches from the back. The distance to the reverse end counts the samples up to and
    // including the last audible one, so a silent recording gives 0.
    const auto last = std::find_if(heard.rbegin(), heard.rend(), [](float sample) { return std::abs(sample) > 1e-3; });
    return static_cast<double>(heard.rend() - last) / 2 / LoopbackAudioDevice::sample_rate;
}

// The calls that the game makes as sounds start from silence, a pause comes and goes, a room changes and a choice in
// the menu flushes every sound, as the mix records them. Each starts, silences or resumes all that plays, so that a
// cut is a step to or from silence. The planet's music and the wheelchair begin the loudest of all the sounds.
TEST_F(Mixing, NothingTicksAsSoundsStartStopOrArePaused) {
    sounds.register_sound("music", "snd_level_3_loop", "global music");
    sounds.register_sound("rolling", "snd_wheelchair", "global effect");
    std::vector<float> heard;
    // Adds to one unbroken recording and moves the manager on by the same time, so that its clock
    // keeps up with the mix.
    const auto record = [&](double seconds) {
        const std::vector<float> stretch = device.render(seconds);
        heard.insert(heard.end(), stretch.begin(), stretch.end());
        sounds.update(seconds);
    };
    // What to start, what to do half a second later, and whether the game should then take the
    // sounds as stopped. Suspended sounds still count as playing.
    struct Moment {
        const char* what;
        std::vector<const char*> plays;
        std::function<void()> act;
        bool stops;
    };
    // The order matters: a moment that starts nothing of its own works on what the one before it
    // left playing or suspended.
    const Moment moments[] = {
        {"a pause stops the effects", {"rolling"}, [&] { sounds.stop_class("effect"); }, true},
        {"the pause icon suspends all", {"music", "rolling"}, [&] { sounds.suspend_all(); }, false},
        {"the pause ends", {}, [&] { sounds.restore_all(); }, false},
        {"a room starts", {}, [&] { sounds.stop_class("effect"), sounds.stop("music"); }, true},
        {"a flush",
         {"music", "rolling"},
         [&] {
             // Runs from the last index down, since each removal shortens the list and would move
             // later sounds under an index already passed.
             for (int index = sounds.count() - 1; index >= 0; --index) sounds.unregister(sounds.name_at(index));
         },
         true},
    };
    // Some silence first, so that there is something to look back on at the first moment.
    record(0.1);
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        // Reaches back 64 samples, or 32 frames, just the quiet that the search wants to see
        // before a burst.
        const auto before = static_cast<std::ptrdiff_t>(heard.size()) - 64;
        for (const char* name : moment.plays) sounds.play(name, /*loop=*/true);
        record(0.5);
        moment.act();
        EXPECT_NE(sounds.is_playing("rolling"), moment.stops) << "what fades out has stopped to the game";
        record(0.3);
        EXPECT_EQ(first_tick(std::vector<float>(heard.begin() + before, heard.end())), -1);
    }
    EXPECT_LT(listen(0.5), 1e-5);
}

TEST_F(Mixing, TheClickThatConfirmsAChoiceOutlastsTheFlush) {
    sounds.create_class("menu");
    sounds.register_sound("click", "snd_menu_click", "global menu");
    sounds.play("click");
    // The click on its own, as the measure for how long it must be heard when everything is
    // flushed right after it starts.
    const double click_seconds = heard_until(device.render(2));
    ASSERT_GT(click_seconds, 0.05);

    sounds.register_sound("music", "snd_menu_loop", "global music");
    sounds.play("music", true);
    device.render(1);
    sounds.play("click");
    for (int index = sounds.count() - 1; index >= 0; --index) sounds.unregister(sounds.name_at(index));
    EXPECT_EQ(sounds.count(), 0);
    const std::vector<float> heard = device.render(2);
    EXPECT_EQ(first_tick(heard), -1) << "the music fades out";
    EXPECT_NEAR(heard_until(heard), click_seconds, 0.01) << "the click is heard whole";
}

// Passes playbacks on to another device and counts those alive, each of which holds a source on a sound card.
class CountingDevice final : public AudioDevice {
public:
    // Keeps only references, so the inner device and the counter must outlive it and the playbacks
    // it hands out.
    CountingDevice(AudioDevice& inner, int& live) : inner_(inner), live_(live) {}

    std::unique_ptr<Voice> play(std::shared_ptr<const SoundClip> clip, bool loop, double gain) override {
        return std::make_unique<Counted>(inner_.play(std::move(clip), loop, gain), live_);
    }

private:
    class Counted final : public Voice {
    public:
        // The increment yields the counter itself, so this counts the new playback and binds the
        // reference in one step. The destructor takes it off again.
        Counted(std::unique_ptr<Voice> voice, int& live) : voice_(std::move(voice)), live_(++live) {}
        ~Counted() override { --live_; }
        void set_gain(double gain) override { voice_->set_gain(gain); }
        void set_paused(bool paused) override { voice_->set_paused(paused); }
        void release() override { voice_->release(); }
        void update(double elapsed_seconds) override { voice_->update(elapsed_seconds); }
        bool has_ended() const override { return voice_->has_ended(); }
        double position() const override { return voice_->position(); }

    private:
        std::unique_ptr<Voice> voice_;
        int& live_;
    };

    AudioDevice& inner_;
    int& live_;
};

// The pause menu's way back to the menu: what the pause icon suspended is flushed with no resume, and must not hold
// its source for ever. The door has less than the second left that would let it ring out.
TEST(SoundManager, AFlushEndsWhatAPauseSuspended) {
    // Declared before the manager, as is the counter, so that both are still there when the
    // manager goes and drops its playbacks.
    const auto device = make_loopback_audio_device();
    int live = 0;
    SoundManager sounds = make_sounds(std::make_unique<CountingDevice>(*device, live));
    sounds.register_sound("door", "snd_1_door", "global level_1");
    sounds.play("door");
    sounds.play("wheels", true);
    device->render(0.8);
    sounds.update(0.8);
    sounds.suspend_all();
    // Gives the suspended sounds time to fall silent, so that anything heard after the flush would
    // be a return.
    device->render(0.1);
    for (int index = sounds.count() - 1; index >= 0; --index) sounds.unregister(sounds.name_at(index));
    const std::vector<float> after = device->render(2);
    EXPECT_LT(std::abs(std::ranges::max(after, {}, [](float sample) { return std::abs(sample); })), 1e-5)
        << "nothing suspended is heard again";
    // Playbacks that have ended are let go here, so the count may only be checked afterwards.
    sounds.update(frame);
    EXPECT_EQ(live, 0);
}

TEST(AudioDevice, OpensQuietlyWithOrWithoutASoundCard) {
    // Whatever an audio library prints on a machine without a sound card would end up here and
    // fail the test.
    testing::internal::CaptureStderr();
    SoundManager sounds = make_sounds(open_audio_device());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Silenced before it plays, as this may be a real sound card.
    sounds.set_volume("wheels", 0);
    sounds.play("wheels", true);
    sounds.update(frame);
    EXPECT_TRUE(sounds.is_playing("wheels"));
}

}  // namespace
}  // namespace vm
