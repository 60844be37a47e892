/*
 * Checks the volume of each class of sound, what a room start stops, how an area's sound follows
 * the player, and how music fades. The fixture sets the levels and registers the names; the tests
 * run frames and read the state back.
 */
#include "runtime_test.h"

namespace vm {
namespace {

class Sound : public RuntimeTest {
protected:
    Sound() {
        begin_in({.name = "level_1_0", .objects = point(play_kind::player, 0, 0) + area("actor", {400, 0, 800, 100})});
        set_savefile_settings("sound_level", 0.5);
        set_savefile_settings("music_level", 0.4);
        // All three names share one asset, so only the class in the last argument can make them
        // behave differently.
        sounds().register_sound("tune", "snd_hard_steps", "global music");
        sounds().register_sound("steps", "snd_hard_steps", "global effect");
        sounds().register_sound("clock", "snd_hard_steps", "global backgorund_sounds");
    }
};

TEST_F(Sound, ARoomStartSetsClassVolumesAndLeavesOnlyTheMusicPlaying) {
    for (const char* name : {"tune", "steps", "clock"}) sound_play_looped(name);
    go_to_room("level_1_0", "level_1_0");
    frames();

    // Music is scaled by both levels, 0.4 * 0.5 = 0.2, while the effect takes the sound level
    // alone.
    EXPECT_DOUBLE_EQ(sounds().get_volume("tune"), 0.2);
    EXPECT_DOUBLE_EQ(sounds().get_volume("steps"), 0.5);
    EXPECT_TRUE(sounds().is_playing("tune"));
    EXPECT_FALSE(sounds().is_playing("steps") || sounds().is_playing("clock"));
}

TEST_F(Sound, AnEmitterIsLoudestAtItsCentreAndSilentFromItsEdge) {
    the<actor>().on_step = [] { audio_effect_mask("clock"); };
    const struct {
        double x;
        bool playing;
        // While it plays, the gain is 0.5 * (1 - |x - 600| / 200): at 450 that is 0.5 * 0.25 =
        // 0.125. A stopped sound reads 0.5 again.
        double gain;
    } cases[] = {{600, true, 0.5}, {450, true, 0.125}, {400, false, 0.5}, {700, true, 0.25}, {900, false, 0.5}};
    for (const auto& [x, playing, gain] : cases) {
        the(play_kind::player).x = x;
        frames();
        EXPECT_EQ(sounds().is_playing("clock"), playing) << x;
        EXPECT_NEAR(sounds().get_volume("clock"), gain, epsilon) << x;
    }
}

TEST_F(Sound, MusicFadesInToTheSettingsVolumeAndOutToAStop) {
    // The fade in steps by a share of the target, 1 / 0.1 = 10 frames; the fade out steps by
    // volume itself, 0.2 / 0.05 = 4.
    EXPECT_EQ(frames_until([] { return music_fade_in("tune", 0.1); }), 10);
    EXPECT_NEAR(sounds().get_volume("tune"), 0.2, epsilon);

    EXPECT_EQ(frames_until([] { return music_fade_out("tune", 0.05); }), 4);
    EXPECT_FALSE(sounds().is_playing("tune"));
}

}  // namespace
}  // namespace vm
