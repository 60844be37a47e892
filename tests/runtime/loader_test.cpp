/*
 * Checks the passage through the loader on the way to a room: which sprite groups it lists, which
 * sounds are registered afterwards, and how many frames it takes. The fixture's load stops while
 * the loader is still there, so a test can inspect it before stepping frames to the room itself.
 */
#include <set>

#include "runtime_test.h"

namespace vm {
namespace {

class Loader : public RuntimeTest {
protected:
    // Leaves a menu sound registered and the diary page at 3, so that the tests can see the
    // loader's passage remove the one and set the other back to 1.
    void load(const std::string& room) {
        add_gameplay_room({.name = room});
        boot();
        choose_slot(1);
        sounds().register_sound("snd_menu_loop", "snd_menu_loop", "global music menu");
        set_savefile_global("current_diary_page", 3);
        go_to_room_with_loader("none", room);
        game().settle();
    }
};

TEST_F(Loader, EachLevelGetsItsTextureGroupsAndSounds) {
    constexpr int movement_sounds = 4;
    const struct {
        std::string room;
        std::set<std::string> groups;
        int sounds;
    } cases[] = {
        {"prologue", {"prologue"}, 2},
        {"level_1_1", {"chapter1", "bedroom"}, 21},
        {"cutscene_1_0", {"cutscenes"}, 2},
        {"level_2_0", {"chapter2"}, 13},
        {"level_3_0", {"chapter3"}, 12},
        {"cutscene_2_0", {"chapter4", "bedroom"}, 8},
        {"level_4_1", {"chapter4", "bedroom"}, 8},
        {"test_room", {}, 0},
    };
    // The cases are taken by value because the two groups common to them are inserted into the
    // copy.
    for (auto [room, groups, sound_count] : cases) {
        SCOPED_TRACE(room);
        load(room);
        std::set<std::string> listed;
        for (const Sprite* sprite : the<loader>().preload_for_cutscene) listed.insert(sprite->group);
        groups.insert({"interface", "tavi"});
        EXPECT_EQ(listed, groups);

        ASSERT_TRUE(until([&] { return room_name() == room; }));
        // The prologue, for example, ends with 2 + 4 = 6 sounds.
        EXPECT_EQ(sounds().count(), sound_count + movement_sounds);
        EXPECT_FALSE(sounds().is_registered("snd_menu_loop"));
        // The pause menu's buttons click in every level.
        EXPECT_EQ(sounds().is_registered("snd_click"), sound_count > 0);
    }
}

TEST_F(Loader, ShowsEveryFrameAtSpeedAndThenTheLight) {
    load("level_1_0");
    EXPECT_EQ(game().speed, 999);
    EXPECT_EQ(get_savefile_global("current_diary_page"), 1);

    const loader& pump = the<loader>();
    // A pair that stays for several frames counts once, so the size equals the total only if no
    // frame was skipped.
    std::set<std::pair<const Sprite*, double>> shown;
    // The condition runs before each frame, so the state before the first one is recorded too.
    const int loading_frames = frames_until([&] {
        shown.emplace(pump.sprite(), pump.image_index);
        return instance_exists<loading_light>();
    });
    EXPECT_EQ(std::ssize(shown), pump.total);
    EXPECT_EQ(loading_frames, pump.total + 2);
    EXPECT_NEAR(the<loader_black_mask>().y, -276, epsilon);
    EXPECT_EQ(game().speed, 30);

    // Counted from the frame in which the light appeared, not from the start of loading.
    EXPECT_EQ(frames_until([] { return room_name() == "level_1_0"; }), 25);
}

}  // namespace
}  // namespace vm
