/*
 * Checks how entities, rooms, shapes, paths and particles behave over played frames. The entities
 * are probes, which note their events in one Trace held in the game's state and then run the
 * reaction, if any, that the test has set for that event. A test sets its scene, plays frames and
 * compares what taken() returns with the order wanted. Making an entity is noted too, so a test
 * that compares the whole record empties it first.
 */
#include <cmath>

#include "support/game_test.h"

namespace vm {
namespace {

struct Trace {
    std::vector<std::string> events;
    ByName<std::function<void(Entity&)>> reactions;  // by "kind.event"
};

Trace& trace() { return game().state<Trace>(); }

// Notes each of its events, and does what the test has asked for at that event.
struct probe : Kind<"probe"> {
    // The event is noted before its reaction runs, so whatever the reaction sets off stands after
    // it in the record. The name starts with the entity's own kind, such as "a", not with "probe".
    void note(std::string_view event) {
        const std::string name = fmt::format("{}.{}", kind(), event);
        trace().events.push_back(name);
        // Looked up first, because calling an empty function would throw.
        if (trace().reactions.contains(name)) trace().reactions[name](*this);
    }
    void create() override { note("create"); }
    void destroyed() override { note("destroyed"); }
    void room_end() override { note("room_end"); }
    void begin_step() override { note("begin_step"); }
    void alarm(int number) override { note(fmt::format("alarm{}", number)); }
    void key_pressed(Key) override { note("key"); }
    void left_pressed() override { note("press"); }
    void global_left_pressed() override { note("global_press"); }
    void step() override { note("step"); }
    void collision(Entity&) override { note("collision"); }
    void outside_room() override { note("outside"); }
    void end_step() override { note("end_step"); }
    void draw() override { note("draw"); }
    void draw_gui() override { note("draw_gui"); }
    void draw_gui_end() override { note("draw_gui_end"); }
    void animation_end() override { note("animation_end"); }
};

class WorldTest : public GameTest {
protected:
    WorldTest() {
        content.add<probe>("spr_area");
        for (const char* name : {"a", "b", "c"}) content.add_row<probe>(name);
        content.creation_codes["noted"] = [] { trace().events.emplace_back("creation_code"); };
        // The path runs 30 to the right and then 10 up, 40 in all, from (100, 100) to (130, 90).
        // The tests of motion count on these lengths.
        add_room(
            {.name = "empty",
             .more_layers = R"(<objectgroup name="Paths"><properties><property name="depth" value="1"/></properties>
                    <object name="bend" x="100" y="100"><polyline points="0,0 30,0 30,-10"/></object></objectgroup>)"});
        add_room({.name = "next", .objects = point("c", 50, 50), .creation_code = "noted"});
        start("empty");
    }

    static Entity& make(std::string_view kind, double x = 100, double y = 100, double depth = 0) {
        return instance_create(x, y, depth, kind);
    }

    // The events since the last call whose names hold one of the words.
    static std::string taken(std::initializer_list<std::string_view> words = {""}) {
        // The record is emptied here, before the filter: events that match none of the words are
        // dropped for good, not left for the next call. The default word is empty and is found in
        // every name, so it keeps them all.
        auto events = std::exchange(trace().events, {});
        std::erase_if(events, [&](const std::string& event) {
            return std::ranges::none_of(words, [&](auto word) { return event.find(word) != event.npos; });
        });
        return fmt::format("{}", fmt::join(events, " "));
    }
};

TEST_F(WorldTest, AFrameRunsItsPhasesInOrder) {
    Entity& a = make("a");
    a.set_alarm(3, 1);
    // One frame's motion takes it from x 100 to 2100, onto b and out of the room, so that the
    // collision and outside events both come in the same frame.
    a.set_hspeed(2000);
    a.watch_collisions_with("b");
    make("b", 2100);
    // Motion is applied after the step event, which still sees the old place.
    trace().reactions["a.step"] = [](Entity& self) { EXPECT_EQ(self.x, 100); };
    taken();

    game().input.press(Key::space);
    tap({100, 100});
    EXPECT_EQ(taken({"a."}),
              "a.begin_step a.alarm3 a.key a.press a.global_press a.step a.collision a.outside a.end_step a.draw "
              "a.draw_gui a.draw_gui_end a.animation_end");
}

TEST_F(WorldTest, PhasesGoByAgeAndDrawingByDepth) {
    make("a", 100, 100, -5);
    make("b", 100, 100, 5);
    instance_create(100, 100, "Player", "c");
    frames();
    // Steps go from the oldest to the newest. Drawing goes from the greatest depth to the least,
    // and c comes first there because its layer lies deeper than b's 5.
    EXPECT_EQ(taken({".step", "gui_end"}), "a.step b.step c.step c.draw_gui_end b.draw_gui_end a.draw_gui_end");

    // Hiding a layer or an entity stops its drawing but not its clicks: all three still get the
    // press.
    layer_named("Player").visible = false;
    the("b").visible = false;
    tap({100, 100});
    EXPECT_EQ(taken({".press", "draw_gui_end"}), "a.press b.press c.press a.draw_gui_end");
}

TEST_F(WorldTest, AlarmsCountFramesAndStandStillWhileDeactivated) {
    Entity& a = make("a");
    Entity& b = make("b");
    a.set_alarm(0, 2);
    // Set while alarms are being run, b's alarm of one frame does not go off in this same frame.
    // It still has its frame to wait when b is deactivated.
    trace().reactions["a.alarm0"] = [&](Entity&) { b.set_alarm(1, 1); };
    frames();
    EXPECT_EQ(taken({"alarm"}), "");
    frames();
    EXPECT_EQ(taken({"alarm"}), "a.alarm0");

    const Handle<> handle = b;
    instance_deactivate_all_but(a);
    tap({100, 100});
    EXPECT_EQ(taken({"b."}), "");
    // a and b stand on the same spot, so the failed meeting comes from b being deactivated and not
    // from distance.
    EXPECT_FALSE(handle || instance_exists("b") || a.meeting("b"));

    // Naming the parent kind brings back b, whose own kind is "b". Its alarm then goes off once in
    // three frames, having kept its count.
    instance_activate("probe");
    frames(3);
    EXPECT_EQ(taken({"alarm"}), "b.alarm1");
    EXPECT_EQ(handle.get(), &b);
}

TEST_F(WorldTest, ANewcomerSitsOutThePhaseAndTheDestroyedStopAtOnce) {
    const Handle<> a = make("a");
    const Handle<> b = make("b");
    // b goes before its turn and so has no step. c has missed the step phase and first acts in
    // end_step. The second destroy of a must add no second "destroyed".
    trace().reactions["a.step"] = [](Entity& entity) {
        the("b").destroy();
        make("c");
        entity.destroy();
        entity.destroy();
        // The running event still belongs to the entity after it is destroyed, and the count, down
        // to c alone, is already right within the event.
        EXPECT_EQ(&self(), &entity);
        EXPECT_EQ(instance_number("probe"), 1);
    };
    taken();
    frames();
    EXPECT_EQ(taken({"step", "create", "destroyed"}),
              "a.begin_step b.begin_step a.step b.destroyed c.create a.destroyed c.end_step");
    // A new entity of the same kind must not bring the old handles back to life.
    make("b");
    EXPECT_FALSE(a || b);
}

TEST_F(WorldTest, AfterARoomChangeTheOldRoomOnlyEnds) {
    const Handle<> a = make("a");
    make("b");
    // room_goto does not cut the event short, so "went_on" is noted. What is left of the frame is
    // dropped: b gets no step, only its room_end.
    trace().reactions["a.step"] = [](Entity&) {
        room_goto("next");
        trace().events.emplace_back("went_on");
    };
    taken();
    frames();
    EXPECT_EQ(taken(), "a.begin_step b.begin_step a.step went_on a.room_end b.room_end c.create creation_code");
    EXPECT_FALSE(a);

    // Leaving a room while it is still being made does not stop the making: its creation code
    // runs, then c gets its room_end and "empty" is entered, all within the one call to enter.
    trace().reactions["c.create"] = [](Entity&) { room_goto("empty"); };
    game().enter("next");
    EXPECT_EQ(taken(), "c.room_end c.create creation_code c.room_end");
    EXPECT_EQ(room_name(), "empty");
}

TEST_F(WorldTest, MasksAreRealShapes) {
    Entity& box = make("a", 0, 0);  // 64 px square
    Entity& disc = make("b", 100, 0);
    disc.set_mask("spr_talk_to_icon");  // of radius 40
    // From centre to centre is 100; less 32 for half the box and 40 for the radius, that leaves
    // 28.
    EXPECT_EQ(box.distance_to(disc), 28);
    EXPECT_TRUE(disc.contains({135, 0}));
    // It lies within the disc's bounding box, but about 49.5 from its centre.
    EXPECT_FALSE(disc.contains({135, 35}));
    EXPECT_FALSE(box.overlaps_at({28, 0}, disc)) << "they only touch";
    EXPECT_TRUE(box.overlaps_at({30, 0}, disc));
    // The box's nearest corner is (67, 33), about 46.7 from the disc's centre, so beyond its
    // radius.
    EXPECT_FALSE(box.overlaps_at({35, 65}, disc)) << "only the corners of their boxes meet";

    // Three times as wide and turned upright, the box reaches 96 up and down and 32 to each side.
    // The minus mirrors it and must not turn it inside out.
    box.image_xscale = -3;
    box.image_angle = 90;
    EXPECT_TRUE(box.contains({0, 90}));
    EXPECT_FALSE(box.contains({90, 0}));

    disc.move_to({0, 0});
    disc.set_mask("spr_no_collision_mask");
    // An empty mask meets nothing, even with both entities on one spot, and its distance is
    // infinite.
    EXPECT_FALSE(box.overlaps(disc) || disc.contains({0, 0}));
    EXPECT_TRUE(std::isinf(box.distance_to(disc)));
    box.set_scale(0);
    EXPECT_FALSE(box.contains({0, 0}));
}

TEST_F(WorldTest, MotionAndPaths) {
    Entity& a = make("a");
    // Direction 90 is up, where y gets smaller: two frames at 4 take it from 100 to 92.
    a.set_motion(90, 4);
    frames(2);
    EXPECT_EQ(a.position(), (Point{100, 92}));
    // The upward speed of 4 stays, so with 4 to the left the direction becomes 135.
    a.set_hspeed(-4);
    EXPECT_DOUBLE_EQ(a.direction(), 135);

    // The path is followed where it lies in the room. Five frames at 7 make 35: all of the 30
    // across and 5 of the way up.
    a.path_start("bend", 7);
    frames(5);
    EXPECT_NEAR(point_distance(a.position(), {130, 95}), 0, epsilon);
    // Another 35 would pass the end at 40, so it stops there.
    frames(5);
    EXPECT_EQ(a.position(), (Point{130, 90}));
    EXPECT_EQ(a.direction(), 90);
    // A negative speed runs the path back from its end: 40 - 20 leaves 20 along it, at x 120.
    a.path_speed = -20;
    frames();
    EXPECT_NEAR(a.x, 120, epsilon);
}

TEST_F(WorldTest, UnknownNamesAreFatalAndNamed) {
    Entity& a = make("a");
    const std::function<void()> misuses[] = {
        [] { instance_exists("nonsense"); },  [] { layer_named("nonsense"); },
        [&] { a.set_sprite("nonsense"); },    [&] { a.path_start("nonsense", 1); },
        [&] { a.set_animation("nonsense"); }, [] { text_size("", {.font = "nonsense"}); },
        [] { shader_set("nonsense"); },       [] { game().enter("nonsense"); },
    };
    for (const auto& misuse : misuses) {
        try {
            misuse();
            // The difference of the two addresses is the misuse's place in the list.
            ADD_FAILURE() << "misuse " << &misuse - misuses << " went through";
        } catch (const FatalError& error) {
            EXPECT_NE(std::string_view(error.what()).find("nonsense"), std::string_view::npos);
        }
    }
}

TEST_F(WorldTest, ParticlesStreamDieAndEndWithTheirRoom) {
    const ParticleSystemHandle handle = part_system_create(0);
    const auto type = std::make_shared<const ParticleType>(ParticleType{.sprite = "spr_dust_mote", .life = {10, 10}});
    handle.lock()->stream({Rect::around({100, 100}, 50, 50)}, type, 2);
    frames(30);
    // Two a frame, each living 10 frames, level out at 20; by frame 30 the first ones are long
    // gone.
    EXPECT_EQ(handle.lock()->count(), 20);
    game().enter("next");
    EXPECT_TRUE(handle.expired());
    // The system went with its room, so this handle leads to nothing, and destroying it must do no
    // harm.
    part_system_destroy(handle);
}

}  // namespace
}  // namespace vm
