// The birdcage lift. It sinks a stage for each balanced wheel, and from the street it takes Tavi up for good.

#include "story/chapter2/chapter2.h"

namespace vm {
namespace {

// By the number of balanced wheels. `moving` and `settled` are the lift's `shelf_level` on the way there and at rest.
struct Stage {
    double y;
    int moving;
    int settled;
};

constexpr Stage stages[wheel_count + 1] = {{1331, 6, 13}, {1510, 5, 12}, {1610, 4, 11}, {1710, 3, 10}, {2065, 0, 7}};
constexpr const Stage& top = stages[0];
constexpr const Stage& bottom = stages[wheel_count];

// From the ring by which the cage hangs.
constexpr Rect cage_floor{-116, 423, 116, 443};
constexpr double her_feet = cage_floor.top + 1;

constexpr double boarded_x = 4006;  // on the map

bool is_upstairs() { return get_savefile_var("player_is_upstairs") == 1; }

void finish_reel_riddle() {
    set_savefile_var("reel_riddle_solved", 1);
    savegame();
    destroy_instance("2_0_lift_stop_walk_mask");
}

void room_2_0_move_camera_on_lift() {
    const Entity& lift = self();
    take_controls();
    camera& view = the<camera>();
    view.follow = Target::none();
    view.xToGo = view.xTo = lift.x;
    view.yToGo = view.yTo = lift.y + (lift.vspeed() > 0 ? 275 : 225);
    set_camera_move_speed(0.1);
}

void cut_back_to_tavi() {
    const Entity& tavi = the<player_parent>();
    camera_follow(player_parent::kind_name);
    camera& view = the<camera>();
    view.move_to(tavi.position());
    view.xTo = tavi.x;
    give_controls_back();
}

struct room_2_0_lift_floor : Kind<"2_0_lift_floor", wall_parent> {
    void create() override {
        image_xscale = cage_floor.width() / sprite_width();
        image_yscale = cage_floor.height() / sprite_height();
    }
};

// The inside of the cage: she who steps in is walked to its middle and taken up.
struct room_2_0_trigger_lift_go_up : Kind<"2_0_trigger_lift_go_up", middle_parent_parallaxa> {
    bool player_meeting = false;

    void step() override;
};

// The map creates it after the shelves: a press that moves neither shelf of a wheel has settled before it counts them.
struct room_2_0_lift_back : Kind<"2_0_lift_back", parent_item> {
    enum Alarm { entry_alarm, ride_end_alarm, solved_alarm };

    int shelf_level = top.settled;
    int shelfs_on_middle_level_count = 0;

    void create() override {
        parent_item::create();
        image_speed = 0;
        active = false;
        if (is_upstairs()) y = top.y;
        const Point floor = position() + cage_floor.centre();
        instance_create<room_2_0_lift_floor>(floor.x, floor.y, "Walking_masks");
        set_alarm(entry_alarm, 1);
    }

    void alarm(int number) override {
        if (number == entry_alarm && !is_upstairs()) take_saved_stage();
        if (number == ride_end_alarm) cut_back_to_tavi();
        if (number == solved_alarm) finish_reel_riddle();
    }

    void step() override {
        if (is_upstairs() && shelf_level == top.settled) return;
        shelfs_on_middle_level_count = balanced_wheels();
        const Stage& wanted = carries_tavi() ? top : stages[shelfs_on_middle_level_count];
        if (shelf_level != wanted.settled) ride_to(wanted);
        active = shelf_level == bottom.settled && !get_savefile_var("reel_riddle_solved");
        parent_item::step();
    }

    // After the frame's motion, so that nothing in the cage lags behind it.
    void end_step() override {
        the<room_2_0_lift_floor>().move_to(position() + cage_floor.centre());
        if (carries_tavi()) the<player_parent>().y = y + her_feet;
    }

    static bool carries_tavi() { return the<room_2_0_trigger_lift_go_up>().player_meeting && !is_upstairs(); }

    void take_saved_stage() {
        shelfs_on_middle_level_count = balanced_wheels();
        shelf_level = stages[shelfs_on_middle_level_count].settled;
        y = stages[shelfs_on_middle_level_count].y;
        // The game may have been left while the lift was on its way down.
        if (shelf_level == bottom.settled && !get_savefile_var("reel_riddle_solved")) finish_reel_riddle();
    }

    void ride_to(const Stage& stage) {
        if (!wind_to(*this, stage.y)) {
            shelf_level = stage.moving;
            return room_2_0_move_camera_on_lift();
        }
        shelf_level = stage.settled;
        set_alarm(ride_end_alarm, &stage == &top && get_savefile_var("star_riddle_resolved") ? 1 : 10);
        if (&stage == &bottom) set_alarm(solved_alarm, 17);
    }
};

void room_2_0_trigger_lift_go_up::step() {
    if (!get_savefile_var("reel_riddle_solved") || is_upstairs()) return;
    const auto& lift = the<room_2_0_lift_back>();
    move_to({lift.x, lift.y + 350});
    if (!instance_meeting_player()) return;

    if (lift.shelf_level == top.settled) {
        give_controls_back();
        set_savefile_var("player_is_upstairs", 1);
        savegame();
        return;
    }

    take_controls();
    if (at_least(the<player_parent>().x, on_roofs(boarded_x))) {
        player_meeting = true;
        player_stop();  // her own walk could lead her out at the far side
        return;
    }
    // A tap in the very frame in which she stepped in could lead her out again, with nobody to give the controls back.
    const Entity* mark = instance_first<mouse_click>();
    if (mark && mark->x < the<player_parent>().x) destroy_instance<mouse_click>();
    instance_create_layer_single<mouse_click>(on_roofs(boarded_x + 1), 2428, "GUI");
}

struct room_2_0_lift_front : Kind<"2_0_lift_front"> {
    void create() override { hold_frame(0); }
    void end_step() override { follow_object_location(room_2_0_lift_back::kind_name); }
};

// With the lift at the top she can still take it, so riding up without it costs nothing. Its icon stands on the
// cage's floor right of the bucket, clear of its handle.
constexpr Taken bucket{.item = Item::bucket, .flag = "pickup_bucket", .icon_offset = {20, 400}};

struct room_2_0_lift_bucket : Kind<"2_0_lift_bucket", TakenThing<>> {
    room_2_0_lift_bucket() : Kind(bucket) {}
    void create() override {
        TakenThing::create();
        hold_frame(0);
    }
    void end_step() override { follow_object_location(room_2_0_lift_back::kind_name); }
};

// The cog over which the rope runs.
struct room_2_0_lift_star : Kind<"2_0_lift_star", middle_parent_parallaxa> {
    void step() override {
        const double sinking = sign(the<room_2_0_lift_back>().vspeed());
        image_angle += 5 * sinking;
        sinking != 0 ? sound_play_looped("snd_2_cog_wheel_2") : sound_stop("snd_2_cog_wheel_2");
    }
};

// Pays the rope out piece by piece, with a few to spare behind the cage's dome.
struct room_2_0_rope_block_controller : Kind<"2_0_rope_block_controller", middle_parent_parallaxa> {
    void draw() override {
        const double pieces = round_even(distance_to(the<room_2_0_lift_back>()) / sprite_height());
        if (pieces <= 0) return;
        for (int i = 0; i < pieces + 4; ++i) draw_sprite(*sprite(), 0, on_roofs(4020), y + i * sprite_height());
    }
};

struct room_2_0_lift_stop_walk_mask : Kind<"2_0_lift_stop_walk_mask", wall_parent> {
    void create() override { remove_once("reel_riddle_solved"); }
};

}  // namespace

void register_lift(Content& content) {
    content.add<room_2_0_lift_back>("spr_2_0_lift_back");
    content.add<room_2_0_lift_floor>("spr_area");
    content.add<room_2_0_lift_front>("spr_2_0_lift_front");
    content.add<room_2_0_lift_bucket>("spr_2_0_lift_bucket");
    content.add<room_2_0_lift_star>("spr_2_0_lift_star");
    content.add<room_2_0_rope_block_controller>("spr_2_0_rope_block");
    content.add<room_2_0_trigger_lift_go_up>("spr_area");
    content.add<room_2_0_lift_stop_walk_mask>("spr_area");
}

}  // namespace vm
