/*
 * Decodes each sound of the data folder and measures whether it is fit to play: loudness, peak,
 * and how it ends or joins. The first test walks the folder, turns each file into a Recording of
 * 16-bit stereo samples, and takes a role from its name. The role sets the loudness range and
 * decides whether the end is judged as the join of a loop or as a stop. The measurements count
 * negative times back from the end, so a stretch from below zero to above it runs across the join.
 */
#include "platform/audio/sound_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <vector>

namespace vm {
namespace {

constexpr int rate = 44100;

struct Recording {
    explicit Recording(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream(VELLAMORE_DATA_DIR "/sound/" + name + ".ogg", std::ios::binary).rdbuf();
        const SoundClip clip(name, bytes.str());
        EXPECT_EQ(clip.sample_rate(), rate);
        EXPECT_EQ(clip.channels(), 2);
        // Two interleaved channels, hence two samples to a frame. The decoder reads without
        // looping, so a count below this size means that it ran dry early.
        samples.resize(static_cast<std::size_t>(clip.length() * 2));
        EXPECT_EQ(ClipDecoder(clip, false).read(samples), samples.size());
    }

    int length() const { return static_cast<int>(samples.size() / 2); }
    double seconds() const { return static_cast<double>(length()) / rate; }

    // A negative frame counts back from the end, as it does when a loop has come round.
    double at(int frame, int channel) const {
        // With 1000 frames, frame -1 of channel 1 is sample 999 * 2 + 1 = 1999, the last one. The
        // end is added once, so a frame must lie from -length() to length() - 1.
        return samples[static_cast<std::size_t>((frame < 0 ? frame + length() : frame) * 2 + channel)] / 32768.0;
    }

    // In decibels below full scale.
    double level(double from, double to) const {
        // The tiny start keeps the logarithm finite in pure silence. A steady 0.1 in both channels
        // comes out at -20.
        double sum = 1e-12;
        for (int i = static_cast<int>(from * rate); i < static_cast<int>(to * rate); ++i) {
            sum += at(i, 0) * at(i, 0) + at(i, 1) * at(i, 1);
        }
        return 10 * std::log10(sum / (2 * (to - from) * rate));
    }

    // The sharpest corner of the waveform in a stretch; a click is a corner far sharper than those around it.
    double sharpest_corner(int from, int to) const {
        double sharpest = 0;
        for (int i = from; i < to; ++i) {
            // The second difference is zero along a straight line and large at a sudden bend. It
            // reads one frame on either side, and since frame -1 is the last one, the join is seen
            // as one unbroken waveform.
            for (int c : {0, 1}) sharpest = std::max(sharpest, std::abs(at(i - 1, c) - 2 * at(i, c) + at(i + 1, c)));
        }
        return sharpest;
    }

    std::vector<std::int16_t> samples;
};

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    // The two delays carry over from call to call, so samples must come in order and a filter
    // serves one channel only. z1 needs the old z2 and is therefore set first.
    double operator()(double in) {
        const double out = b0 * in + z1;
        z1 = b1 * in - a1 * out + z2;
        z2 = b2 * in - a2 * out;
        return out;
    }
};

// Gated loudness by ITU-R BS.1770, with its two filters worked out for our sample rate.
double lufs(const Recording& sound) {
    constexpr int tenth = rate / 10;
    // One slot for each tenth of a second. The last slot is left out of the blocks below, as it is
    // seldom full. Five slots at least give even a sound of 0.25 s one block, filled up with
    // silence.
    std::vector<double> energy(static_cast<std::size_t>(std::max(sound.length() / tenth + 1, 5)));
    for (int channel : {0, 1}) {
        Biquad shelf{1.53084123, -2.65097999, 1.16907908, -1.66365511, 0.71259543};
        Biquad high_pass{1, -2, 1, -1.98916967, 0.98919904};
        for (int i = 0; i < sound.length(); ++i) {
            const double weighted = high_pass(shelf(sound.at(i, channel)));
            energy[static_cast<std::size_t>(i / tenth)] += weighted * weighted;
        }
    }
    // Averages the blocks of 0.4 s, begun 0.1 s apart, whose power is above the gate.
    const auto mean_above = [&](double gate) {
        double sum = 0;
        int blocks = 0;
        for (auto start = energy.begin(); start + 4 != energy.end(); ++start) {
            const double power = std::accumulate(start, start + 4, 0.0) / (4 * tenth);
            if (power <= gate) continue;
            sum += power;
            ++blocks;
        }
        return blocks > 0 ? sum / blocks : 1e-12;
    };
    constexpr double absolute_gate = 1.17e-7;  // -70 LUFS
    // The first mean sets the second gate, a tenth of it or 10 dB lower. With as many blocks of
    // power 0.01 as of 0.0001 the first mean is 0.00505, so the gate of 0.000505 drops the quiet
    // ones and the result is -20.7 LUFS.
    return -0.691 + 10 * std::log10(mean_above(mean_above(absolute_gate) / 10));
}

enum class Role { music_loop, music, background_loop, effect };

Role role_of(const std::string& name) {
    const std::set<std::string> music = {"snd_splash_sound", "snd_menu_start", "snd_prologue"};
    const std::set<std::string> background_loops = {
        "snd_wheelchair",     "snd_hard_steps", "snd_steps_grass",      "snd_1_clock",      "snd_1_crickets",
        "snd_1_crickets_low", "snd_1_fire",     "snd_1_washing_dishes", "snd_level_2_city", "snd_2_cog_wheel",
        "snd_2_cog_wheel_2",  "snd_4_clock",    "snd_4_crickets"};
    // A name that matches nothing here is an effect, so a new background loop must be added to the
    // list or its end is expected to be silent.
    if (name.ends_with("_loop")) return Role::music_loop;
    if (music.contains(name)) return Role::music;
    return background_loops.contains(name) ? Role::background_loop : Role::effect;
}

// The quietest and the loudest that a sound may be, in LUFS.
std::array<double, 2> loudness_range(Role role) {
    if (role == Role::effect) return {-25.5, -19.5};
    if (role == Role::background_loop) return {-34, -23};
    return {-24, -22};
}

void expect_seamless(const Recording& sound) {
    constexpr int around = rate / 20;
    // The 50 ms on either side show how sharp this sound is by nature, without the four frames at
    // the join that are on trial. The 0.001 below leaves some room where the surroundings are
    // nearly silent.
    const double usual = std::max(sound.sharpest_corner(-around, -2), sound.sharpest_corner(2, around));
    EXPECT_LT(sound.sharpest_corner(-2, 2), 2 * usual + 0.001) << "a click at the join";
}

void expect_unbroken_music(const Recording& sound) {
    EXPECT_GE(sound.seconds(), 60);
    // Starts a second before the end, so that some stretches lie across the join. The assertion
    // leaves this function at the first gap, and the caller goes on with its other checks.
    for (double from = -1; from + 0.5 < sound.seconds(); from += 0.25) {
        ASSERT_GT(sound.level(from, from + 0.5), -55) << "a gap at " << from << " s";
    }
    // A rest that every voice takes at once is heard as a hole each time the loop comes round, however short.
    std::vector<double> tenths;
    for (double from = 0; from + 0.1 < sound.seconds(); from += 0.1) tenths.push_back(sound.level(from, from + 0.1));
    // Only the middle element is in its place afterwards; the tenths are no longer in order of
    // time.
    std::ranges::nth_element(tenths, tenths.begin() + static_cast<std::ptrdiff_t>(tenths.size() / 2));
    const double median = tenths[tenths.size() / 2];
    for (double from = -2; from < 0.5; from += 0.05) {
        EXPECT_GT(sound.level(from, from + 0.25), median - 25) << "a hole at " << from << " s from the join";
    }
    EXPECT_GT(sound.level(-0.02, 0), sound.level(-0.2, -0.1) - 9) << "fades out before the join";
    EXPECT_GT(sound.level(0, 0.02), sound.level(-0.02, 0) - 6) << "drops out after the join";
}

TEST(Sounds, AreEvenInLoudnessUnclippedAndCleanAtTheirEnds) {
    int measured = 0;
    for (const auto& file : std::filesystem::directory_iterator(VELLAMORE_DATA_DIR "/sound")) {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        const Recording sound(name);
        const Role role = role_of(name);
        ++measured;

        const auto [quietest, loudest] = loudness_range(role);
        const double loudness = lufs(sound);
        EXPECT_GE(loudness, quietest);
        EXPECT_LE(loudness, loudest);

        // The signs turn both samples into int, so that -32768 can be negated without overflow and
        // the two arguments have one type.
        const auto [low, high] = std::ranges::minmax(sound.samples);
        // As decoded, since the encoder overshoots the peak that the bake gave.
        EXPECT_LE(20 * std::log10(std::max(-low, +high) / 32768.0), -5) << "a peak above the ceiling";

        if (role == Role::music_loop) expect_unbroken_music(sound);
        if (role == Role::music_loop || role == Role::background_loop) {
            expect_seamless(sound);
        } else {
            EXPECT_LT(sound.level(-0.005, 0), -60) << "cut off at its end";
        }
    }
    // An empty folder would otherwise pass without a single check.
    EXPECT_GT(measured, 0);
}

// The kitchen waits for the whistle to reach 13.5 s.
TEST(Sounds, TheKettleBuildsUpToItsCue) {
    const Recording whistle("snd_1_kettlewhistle");
    // The cue and a second after it must exist, as the levels below would otherwise read past the
    // samples.
    ASSERT_GT(whistle.seconds(), 14.5);
    EXPECT_GT(whistle.level(7, 8), whistle.level(1, 2) + 3);
    EXPECT_GT(whistle.level(12.5, 13.5), whistle.level(7, 8) + 3);
}

}  // namespace
}  // namespace vm
