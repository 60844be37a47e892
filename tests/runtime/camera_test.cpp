/*
 * Checks where the camera's view lies after frames have run: a test starts a room, moves the
 * followed entity or calls a camera function, steps frames and compares the view with worked
 * numbers. Until it is zoomed the view is 1366 by 768, so its centre keeps 683 and 384 away from
 * the room's edges.
 */
#include "runtime_test.h"

namespace vm {
namespace {

class Camera : public RuntimeTest {
protected:
    void begin_with_tavi_at(Point place) {
        begin_in({.name = "level_2_0",
                  .objects = point(play_kind::player, place.x, place.y),
                  .width = 4000,
                  .height = 2000,
                  .follow = std::string(play_kind::player)});
    }
    static Entity& tavi() { return the(play_kind::player); }
    static Point centre() { return room_view().centre(); }
};

TEST_F(Camera, StartsOnTaviAndStaysInsideTheRoom) {
    begin_with_tavi_at({100, 1900});
    // Her x of 100 is below the limit 683 and her y of 1900 is beyond 2000 - 384 = 1616, so both
    // are held at the limits.
    EXPECT_EQ(centre(), (Point{683, 1616})) << "before the first frame";

    tavi().move_to({5000, -500});
    frames(200);
    EXPECT_EQ(centre(), (Point{4000 - 683, 384}));

    camera_zoom_force(4800);
    frames();
    EXPECT_EQ(centre(), (Point{2000, 1000})) << "a view larger than the room is centred";
}

TEST_F(Camera, EasesTowardWhereSheWasAStepAgo) {
    begin_with_tavi_at({1000, 1000});
    tavi().move_to({2000, 1350});
    // The first frame still aims at her old place. Then x covers 15% of the gap: 150 of 1000, then
    // 127.5 of 850, which rounds to 1278.
    for (const Point expected : {Point{1000, 1000}, {1150, 1010}, {1278, 1020}}) {
        frames();
        EXPECT_EQ(centre(), expected);
    }
    EXPECT_EQ(get_camera_x(), room_view().left);
    EXPECT_EQ(get_camera_y(), room_view().top);
}

TEST_F(Camera, FixedTargetsWinUntilItFollowsSomethingElse) {
    begin_with_tavi_at({1000, 1000});
    const auto aim = [&] {
        frames();
        return Point{the<camera>().xTo, the<camera>().yTo};
    };

    camera_go_to_x(0.5);
    camera_go_to_y(1400);
    camera_follow(play_kind::player);
    // Following the same kind again keeps the fixed y: the aim is 1250, not her 1000.
    EXPECT_EQ(aim(), (Point{1000, 1250}));

    spawn(3000, 700);
    camera_follow("actor");
    EXPECT_EQ(aim(), (Point{3000, 700}));

    destroy_instance<actor>();
    camera_go_to_x(2000);
    EXPECT_EQ(aim(), (Point{2000, 700}));
}

TEST_F(Camera, ZoomsAtSixteenToNineUnlessStopped) {
    begin_with_tavi_at({2000, 1000});
    camera_zoom(1764);
    set_camera_zoom_speed(0.5);
    frames();
    // Half of the 398 from 1366 to 1764 gives 1565, and 1565 * 9 / 16 is 880.3.
    EXPECT_EQ(room_view().width(), 1565);
    EXPECT_EQ(room_view().height(), 880);

    camera_stop();
    frames(3);
    EXPECT_EQ(room_view().width(), 1565);
    camera_start();
    frames();
    EXPECT_GT(room_view().width(), 1565);
}

TEST_F(Camera, AShakeRunsItsOwnTimeAndIgnoresAnother) {
    begin_in();
    const Point rest = centre();
    set_screen_shake_effect(5, 10);
    set_screen_shake_effect(50, 100);
    // The second shake must change neither the reach of 5 nor the return to rest in frame 10.
    for (int frame = 1; frame < 10; ++frame) {
        frames();
        EXPECT_NE(centre(), rest);
        EXPECT_LE(std::abs(centre().x - rest.x), 5);
    }
    frames();
    EXPECT_EQ(centre(), rest);
}

}  // namespace
}  // namespace vm
