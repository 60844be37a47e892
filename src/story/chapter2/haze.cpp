// The chimney brews the tears into haze, and three clouds must blow it right, left and right again to the Moon.

#include "story/chapter2/chapter2.h"

namespace vm {
namespace {

constexpr double leftward = 165;  // a haze always climbs a little
constexpr double rightward = 355;
constexpr Color tear_blue{160, 232, 255};

// In the order in which a haze must meet them.
struct Cloud {
    std::string_view kind;
    std::string_view sprite;
    double left_bound;  // where it turns round, from the chimney
    double right_bound;
    double helpful_facing;
    double heading;  // of a haze that it has turned
    double speed;
    Color tint;  // that it gives the haze, so that each leg of the zigzag stands apart
};

constexpr Cloud clouds[] = {
    {"2_0_special_cloud_one", "spr_2_0_special_cloud_one", -840, 630, 1, rightward, 2.5, {205, 180, 255}},
    {"2_0_special_cloud_two", "spr_2_0_special_cloud_two", 100, 940, -1, leftward, 3, {255, 176, 200}},
    {"2_0_special_cloud_three", "spr_2_0_special_cloud_three", -630, 630, 1, 0, 4, {255, 224, 150}},
};
constexpr int past_all_clouds = std::size(clouds);

double from_chimney(const Entity& entity) { return entity.x - the("2_0_special_chimney").x; }

bool moon_is_healed() { return the<room_2_0_moon>().move_moon_to_lower_pos; }

void fade_away(Entity& entity) {
    entity.image_alpha -= 0.05;
    if (less(entity.image_alpha, 0.05)) entity.destroy();
}

// Its `state` is the number of clouds that have turned it.
struct room_2_0_haze : Kind<"2_0_haze", middle_parent_parallaxa> {
    enum Alarm { waver_alarm, rest_alarm };

    double start_direction = leftward;
    double random_direction = 0;
    bool moon_collision = false;
    double wake_direction = leftward;

    void create() override {
        image_angle = random_real(361);
        set_scale(0.51 + random_real(0.5));
        set_motion(start_direction, 2.5);
        image_blend = tear_blue;
        turn_wake();
        waver();
        depth = -7 + random_real(3);
        watch_collisions_with("2_0_parent_special_cloud");
        watch_collisions_with(room_2_0_moon::kind_name);
    }

    void alarm(int number) override { number == waver_alarm ? waver() : set_speed(0); }

    void step() override {
        set_direction(start_direction + random_direction);
        turn_wake();
        if (moon_is_healed()) fade_away(*this);
        if (from_chimney(*this) > 1400) fade_away(*this);
    }

    void collision(Entity& other) override {
        if (state < past_all_clouds) {
            if (other.is(clouds[state].kind)) be_blown(clouds[state], other.image_xscale);
        } else if (other.is(room_2_0_moon::kind_name) && !moon_collision) {
            set_alarm(rest_alarm, random_real(80));
            moon_collision = true;
            ++the<room_2_0_moon>().haze_count;
        }
    }

    void outside_room() override { destroy(); }

    // Its ribbons stream out behind it, and swing round when it is turned.
    void turn_wake() {
        wake_direction += std::remainder(direction() - wake_direction, 360) * 0.15;
        skeleton.bone("wake").angle = wake_direction - image_angle;
    }

    void waver() {
        random_direction = random_real(20);
        set_alarm(waver_alarm, 35);
    }

    void be_blown(const Cloud& cloud, double facing) {
        if (facing != cloud.helpful_facing) {
            start_direction = facing > 0 ? rightward : leftward;
            return;
        }
        ++state;
        start_direction = cloud.heading;
        set_speed(cloud.speed);
        image_blend = cloud.tint;
    }
};

struct room_2_0_special_chimney : Kind<"2_0_special_chimney", Thing> {
    bool stop = false;

    void create() override {
        Thing::create();
        interact_distance = 250;
        mobile_icon_offset_x_set(35);
        mobile_icon_offset_y_set(10);
        if (get_savefile_var("tears_added_to_chimney") && !get_savefile_var("moon_riddle_solved")) set_alarm(0, 60);
    }
    void alarm(int) override {
        if (stop) return;
        instance_create<room_2_0_haze>(x, y, choose({"Clouds_riddle_haze_back", "Clouds_riddle_haze_top"}));
        set_alarm(0, 15 + random_real(15));
    }
    void step() override {
        if (get_savefile_var("tears_added_to_chimney")) instance_disable_collision_mask();
        Thing::step();
    }
    void click() override {
        switch (selected_item()) {
            case Item::none:
                return player_speak(get_savefile_var("tears_added_to_chimney") ? "click_magic_chimney_active"
                                                                               : "click_magic_chimney_not_active");
            case Item::bucket_with_tears:
                set_savefile_var("tears_added_to_chimney", 1);
                drop_item(Item::bucket_with_tears);
                savegame();
                the("2_0_special_chimney").set_alarm(0, 15);
                break;
            default: get_use_sth_on_item_random();
        }
    }
};

// Each press sends it on the way that it faces, and at the end of its beat it turns round.
struct room_2_0_parent_special_cloud : Kind<"2_0_parent_special_cloud", Thing> {
    explicit room_2_0_parent_special_cloud(const Cloud& row) : cloud(row) {}

    Cloud cloud;
    // From the chimney, since the town slides while she walks.
    double start_pos = 0;
    double target_pos = 0;
    bool moving = false;

    void create() override {
        Thing::create();
        interact_distance = 900;
        mobile_icon_depth = in_front_of_haze;
        cursor_to_use = CursorKind::use;
        remove_once("moon_riddle_solved");
        place_icon();
    }

    void click() override {
        if (moving) return;
        sounds().play("snd_click");
        sounds().play("snd_2_cloud");
        start_pos = from_chimney(*this);
        target_pos = start_pos + 250 * image_xscale;
        moving = true;
    }

    void step() override {
        if (moon_is_healed()) fade_away(*this);
        if (!exists()) return;
        if (moving) drift();
        place_icon();
        Thing::step();
    }

    // The clouds drift past one another, each at a height of its own, and every icon must still read as its own
    // cloud's. The upper two carry theirs in their middles, which no other cloud's middle comes as near. The lowest
    // drifts at the height of her head on the roof and carries its icon under it, 60 px below its origin, which its
    // picture's lower edge sways about.
    void place_icon() {
        const Rect own = drawn_box();
        if (own.empty()) return;
        constexpr double under_the_lowest = 60;
        const Point at = cloud.kind == clouds[0].kind ? Point{own.centre().x, y + under_the_lowest} : own.centre();
        mobile_icon_offset_x_set(at.x - x);
        mobile_icon_offset_y_set(at.y - y);
    }

    void drift() {
        const double way = image_xscale;
        x += 10 * way;
        const double place = from_chimney(*this);
        const bool past_bound = way > 0 ? greater(place, cloud.right_bound) : less(place, cloud.left_bound);
        if (past_bound) image_xscale = -way;
        if (past_bound || at_least(place * way, target_pos * way)) moving = false;
    }
};

struct room_2_0_satelite_off : Kind<"2_0_satelite_off", middle_parent_parallaxa> {
    void create() override {
        set_hspeed(-8);
        set_vspeed(-15);
        sounds().play("snd_2_moon_satelite");
    }
    void step() override {
        set_vspeed(vspeed() + 0.5);
        image_angle += 3;
    }
    void outside_room() override { destroy(); }
};

// All the hazes, gathered on his brow, work the satellite loose. The chimney has done its part.
struct room_2_0_moon_haze : Kind<"2_0_moon_haze", middle_parent_parallaxa> {
    void create() override {
        image_speed = 0.25;
        the<room_2_0_special_chimney>().stop = true;
    }
    void step() override {
        if (moon_is_healed()) fade_away(*this);
    }
    void animation_end() override {
        instance_create<room_2_0_satelite_off>(x, y, "Satelite");
        hold_last_frame();
    }
};

}  // namespace

void register_haze(Content& content) {
    content.add<room_2_0_special_chimney>("spr_2_0_special_chimney");
    content.add<room_2_0_haze>("spr_2_0_haze");
    content.add<room_2_0_parent_special_cloud>();
    for (const Cloud& cloud : clouds) content.add_row<room_2_0_parent_special_cloud>(cloud.kind, cloud.sprite, cloud);
    content.add<room_2_0_moon_haze>("spr_2_0_moon_haze");
    content.add<room_2_0_satelite_off>("spr_2_0_satelite_off");
}

}  // namespace vm
