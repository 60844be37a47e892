#include "platform/audio/sound_manager.h"
#include "platform/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace vm {
namespace {

constexpr double frame = 1.0 / 30;
constexpr double whistle_seconds = 15.2;
constexpr double wheels_seconds = 5.2;

std::string read_baked(std::string_view asset) {
    std::ostringstream bytes;
    bytes << std::ifstream(VELLAMORE_DATA_DIR "/sound/" + std::string(asset) + ".ogg", std::ios::binary).rdbuf();
    return bytes.str();
}

SoundManager make_sounds(std::unique_ptr<AudioDevice> device = make_silent_audio_device()) {
    SoundManager sounds(std::move(device), read_baked);
    for (const char* name : {"global", "music", "effect"}) sounds.create_class(name);
    sounds.register_sound("whistle", "snd_1_kettlewhistle", "global effect");
    sounds.register_sound("wheels", "snd_wheelchair", "global music later");
    return sounds;
}

TEST(SoundManager, KeepsTheFirstRegistrationOfANameUntilItIsUnregistered) {
    SoundManager sounds = make_sounds();
    EXPECT_TRUE(sounds.start());
    EXPECT_FALSE(sounds.start());

    EXPECT_FALSE(sounds.register_sound("whistle", "snd_click_1", "music"));
    sounds.set_class_volume("music", 0.5);
    EXPECT_EQ(sounds.get_volume("whistle"), 1);

    sounds.play("whistle");
    sounds.unregister("whistle");
    EXPECT_FALSE(sounds.is_registered("whistle"));
    EXPECT_EQ(sounds.play("whistle"), 0);
    sounds.stop("whistle");

    EXPECT_TRUE(sounds.register_sound("whistle", "snd_click_1", "music"));
    EXPECT_FALSE(sounds.is_playing("whistle"));
    EXPECT_EQ(sounds.get_volume("whistle"), 1) << "a class volume does not reach sounds that come later";
    ASSERT_EQ(sounds.count(), 2);
    EXPECT_EQ(sounds.name_at(0), "wheels");
    EXPECT_EQ(sounds.name_at(1), "whistle");
}

TEST(SoundManager, ClassCallsReachTheirMembersAlone) {
    SoundManager sounds = make_sounds();
    sounds.create_class("later");
    sounds.set_class_volume("global", 0.8);
    sounds.set_class_volume("music", 0.4);
    sounds.set_class_volume("later", 0.1);
    EXPECT_EQ(sounds.get_volume("whistle"), 0.8);
    EXPECT_EQ(sounds.get_volume("wheels"), 0.4);

    sounds.play("whistle");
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
    EXPECT_NEAR(sounds.track_position("wheels"), 10 - wheels_seconds, 1e-4);

    sounds.suspend_all();
    sounds.update(60);
    sounds.restore_all();
    EXPECT_NEAR(sounds.track_position("whistle"), 10, 1e-9);

    EXPECT_NE(sounds.play("whistle"), first);
    sounds.update(whistle_seconds - frame);
    EXPECT_TRUE(sounds.is_playing("whistle")) << "the second playback outlasts the first";
    sounds.update(2 * frame);
    EXPECT_FALSE(sounds.is_playing("whistle"));
    EXPECT_EQ(sounds.track_position("whistle"), 0);
    EXPECT_TRUE(sounds.is_playing("wheels"));
}

TEST(SoundManager, FadesAlongASmoothstepUntilAnotherVolumeIsSet) {
    SoundManager sounds = make_sounds();
    const auto volume_after = [&](int frames) {
        for (int i = 0; i < frames; ++i) sounds.update(frame);
        return sounds.get_volume("wheels");
    };
    sounds.set_volume("wheels", 0, 30);
    sounds.suspend_all();
    EXPECT_NEAR(volume_after(6), 0.896, 1e-9);
    EXPECT_GT(volume_after(23), 0);
    EXPECT_EQ(volume_after(1), 0);

    sounds.set_volume("wheels", 1, 30);
    EXPECT_NEAR(volume_after(15), 0.5, 1e-9);
    sounds.set_class_volume("music", 0.2);
    EXPECT_EQ(volume_after(30), 0.2);
}

TEST(SoundManager, NamesADamagedAssetAtRegistration) {
    const std::string whole = read_baked("snd_wheelchair");
    std::string flipped = whole;
    flipped[whole.size() / 2] ^= 1;
    const std::string cut_in_a_page = whole.substr(0, whole.size() - 10);
    const std::string cut_between_pages = whole.substr(0, whole.rfind("OggS"));

    for (const std::string& bytes : {std::string(), std::string("text"), flipped, cut_in_a_page, cut_between_pages}) {
        SoundManager sounds(make_silent_audio_device(), [&](std::string_view) { return bytes; });
        try {
            sounds.register_sound("name", "snd_broken", "");
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const FatalError& error) {
            EXPECT_NE(std::string_view(error.what()).find("snd_broken"), std::string_view::npos);
        }
        EXPECT_EQ(sounds.count(), 0);
    }
}

class Mixing : public testing::Test {
protected:
    Mixing() : Mixing(make_loopback_audio_device()) {}

    // The root mean square of what is heard in the next stretch.
    double listen(double seconds) {
        const std::vector<float> samples = device.render(seconds);
        double sum = 0;
        for (const float sample : samples) sum += sample * sample;
        return std::sqrt(sum / static_cast<double>(samples.size()));
    }

    LoopbackAudioDevice& device;
    SoundManager sounds;

private:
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
    constexpr std::size_t gain_ramp = 4096;
    for (std::size_t i = gain_ramp; i < heard.size(); ++i) {
        worst = std::max(worst, std::abs(heard[i] - once[i % once.size()] / 32768.0));
    }
    EXPECT_LT(worst, 1e-3);
    EXPECT_NEAR(sounds.track_position("wheels"), wheels_seconds / 2, 0.01);
}

TEST_F(Mixing, PlaybacksAddUpAndFollowTheirFade) {
    sounds.play("wheels", true);
    const double alone = listen(wheels_seconds);
    ASSERT_GT(alone, 0.01);
    sounds.play("wheels", true);
    EXPECT_NEAR(listen(wheels_seconds) / alone, 2, 0.02);

    sounds.set_volume("wheels", 0, 2);
    sounds.update(frame);
    EXPECT_NEAR(listen(wheels_seconds) / alone, 1, 0.02);
    sounds.update(frame);
    listen(0.1);
    EXPECT_LT(listen(1), 1e-5);
}

TEST_F(Mixing, ASuspendedSoundIsSilentAndGoesOnWhereItWas) {
    sounds.play("whistle");
    listen(13);
    sounds.suspend_all();
    listen(0.1);
    EXPECT_LT(listen(5), 1e-5);
    sounds.update(5);
    EXPECT_NEAR(sounds.track_position("whistle"), 13, 0.01);

    sounds.play("wheels");
    EXPECT_GT(listen(1), 0.01) << "the pause menu's own clicks are heard";
    sounds.stop("wheels");

    sounds.restore_all();
    EXPECT_GT(listen(0.5), 0.01);
    EXPECT_NEAR(sounds.track_position("whistle"), 13.5, 0.01);
    listen(2);
    sounds.update(frame);
    EXPECT_FALSE(sounds.is_playing("whistle"));
}

TEST(AudioDevice, OpensQuietlyWithOrWithoutASoundCard) {
    testing::internal::CaptureStderr();
    SoundManager sounds = make_sounds(open_audio_device());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    sounds.set_volume("wheels", 0);
    sounds.play("wheels", true);
    sounds.update(frame);
    EXPECT_TRUE(sounds.is_playing("wheels"));
}

}  // namespace
}  // namespace vm
