// Four wheels, each with two shelves like the pans of a balance. Eight things make four pairs of equal weight.

#include "story/chapter2/chapter2.h"

namespace vm {
namespace {

// By content code, which is what a shelf's content key holds and the frame that it shows.
struct Load {
    Item item;
    int weight;
    std::string_view first_take;  // the key of her line about it, and of the flag that she has said it
};

constexpr int no_load = 0;
constexpr Load loads[] = {
    {Item::none, 0},
    {Item::roof_tops_star, 1},
    {Item::raven, 2},
    {Item::burnt_doll, 2, "pickup_burnt_doll"},
    {Item::planet, 4, "pickup_planet"},
    {Item::grape, 1, "pickup_grape"},
    {Item::tara_stone, 3, "pickup_tara_head"},
    {Item::izyda_antlers, 4, "pickup_izyda_head"},
    {Item::hypnos_horn, 3, "pickup_hypnos_head"},
};
static_assert(std::size(loads) == shelf_loads, "as a save may hold them");

// A shelf's state key holds the position that it is moving to, or `settled` plus the one at which it rests.
constexpr double rope_frames[] = {18, 16, 14, 11, 8, 6, 0};  // by position
constexpr int lowest = 0;
constexpr int middle = 3;
constexpr int settled = static_cast<int>(std::size(rope_frames));
constexpr int highest = settled - 1;
static_assert(2 * settled == shelf_positions, "as a save may hold them");
constexpr double position_spacing = 30;

// Where a shelf hangs, by the weight on it and the weight opposite. Two empty shelves stay as they are.
constexpr int positions[5][5] = {
    {middle, 4, 4, 5, 6},  //
    {2, middle, 4, 5, 6},  //
    {2, 2, middle, 5, 6},  //
    {1, 1, 1, middle, 5},  //
    {0, 0, 0, 1, middle},
};

constexpr double rope_speed = 0.4;

struct Pan {
    std::string_view shelf;
    std::string_view rope;
    std::string_view shelf_content;
    std::string_view shelf_level;

    int content() const { return get_savefile_var(shelf_content).integer(); }
    int level() const { return get_savefile_var(shelf_level).integer(); }
};

struct Wheel {
    std::string_view kind;
    std::string_view sprite;
    double up_target;  // the y of a shelf in the highest position
    bool turns_against;
    Pan left;
    Pan right;
};

// She walks under every pan, so the wheels hang low enough that a pan at its highest keeps its icon below her chin:
// her head reaches y 2335 on the roof, and the icon's top lies 15 px above its pan's y.
// clang-format off
constexpr Wheel wheels[wheel_count] = {
    {"2_0_riddle_star_one", "spr_2_0_riddle_star_one", 2362, false,
     {"2_0_star_one_shelf_left", "2_0_star_one_rope_left", "reel_one_left_content", "reel_one_left_state"},
     {"2_0_star_one_shelf_right", "2_0_star_one_rope_right", "reel_one_right_content", "reel_one_right_state"}},
    {"2_0_riddle_star_two", "spr_2_0_riddle_star_two", 2356, true,
     {"2_0_star_two_shelf_left", "2_0_star_two_rope_left", "reel_two_left_content", "reel_two_left_state"},
     {"2_0_star_two_shelf_right", "2_0_star_two_rope_right", "reel_two_right_content", "reel_two_right_state"}},
    {"2_0_riddle_star_three", "spr_2_0_riddle_star_three", 2370, false,
     {"2_0_star_three_shelf_left", "2_0_star_three_rope_left", "reel_three_left_content", "reel_three_left_state"},
     {"2_0_star_three_shelf_right", "2_0_star_three_rope_right", "reel_three_right_content", "reel_three_right_state"}},
    {"2_0_riddle_star_four", "spr_2_0_riddle_star_four", 2360, true,
     {"2_0_star_four_shelf_left", "2_0_star_four_rope_left", "reel_four_left_content", "reel_four_left_state"},
     {"2_0_star_four_shelf_right", "2_0_star_four_rope_right", "reel_four_right_content", "reel_four_right_state"}},
};
// clang-format on

void take_from_shelf(const Load& load, std::string_view content_key) {
    if (!load.first_take.empty() && !get_savefile_var(load.first_take)) {
        conversation({{std::string(load.first_take), Avatar::tavi_dreaming}});
        set_savefile_var(load.first_take, 1);
    }
    pickup_item(load.item);
    set_savefile_var(content_key, no_load);
}

void room_2_0_reels_shelf_logic(int content, std::string_view content_key) {
    const Item held = selected_item();
    if (held == Item::none) {
        if (content == no_load) return player_speak("click_on_empty_reel_shelf");
        return take_from_shelf(loads[content], content_key);
    }

    const Load* load = std::ranges::find(loads, held, &Load::item);
    if (load == std::end(loads)) return player_speak("using_wrong_item_on_wrong_reel_shelf");
    if (content != no_load) return get_use_sth_on_item_random();
    drop_item(held);
    set_savefile_var(content_key, load - loads);
}

void room_2_0_shelf_set_if_not_set(std::string_view state_key, int state) { set_savefile_var(state_key, state); }

struct room_2_0_shelf_parent : Kind<"2_0_shelf_parent", Thing> {
    room_2_0_shelf_parent(double top, const Pan& own, const Pan& other)
        : up_target(top), this_shelf(own), paired_shelf(other) {}

    double up_target;
    Pan this_shelf;
    Pan paired_shelf;

    void create() override {
        Thing::create();
        image_speed = 0;
        interact_distance = 240;
        mobile_icon_offset_x_set(20);
        mobile_icon_offset_y_set(30);
    }

    void step() override {
        image_index = this_shelf.content();
        cursor_to_use = this_shelf.content() == no_load ? CursorKind::look : CursorKind::take;

        const int level = this_shelf.level();
        const double target = up_target + position_spacing * (highest - level % settled);
        if (level >= settled) {
            y = target;
        } else if (wind_to(*this, target)) {
            room_2_0_shelf_set_if_not_set(this_shelf.shelf_level, settled + level);
            savegame();
        }
        // The riddle is saved as solved a moment after the last wheel balances, and must not be upset in between.
        active = level >= settled && !get_savefile_var("reel_riddle_solved") && balanced_wheels() < wheel_count;
        Thing::step();
    }

    // The loads and the positions that they give are saved together, so that no cut between two saves can leave
    // equal weights hanging out of balance.
    void click() override {
        room_2_0_reels_shelf_logic(this_shelf.content(), this_shelf.shelf_content);
        if (this_shelf.content() != no_load || paired_shelf.content() != no_load) {
            const int position = positions[loads[this_shelf.content()].weight][loads[paired_shelf.content()].weight];
            room_2_0_shelf_set_if_not_set(this_shelf.shelf_level, position);
            room_2_0_shelf_set_if_not_set(paired_shelf.shelf_level, highest - position);
        }
        savegame();
    }
};

// Its frames are its lengths.
struct room_2_0_rope_parent : Kind<"2_0_rope_parent", middle_parent_parallaxa> {
    explicit room_2_0_rope_parent(const Pan& carried) : pan(carried) {}

    Pan pan;
    bool play_sound = false;

    void create() override { image_speed = 0; }

    void step() override {
        const int level = pan.level();
        const double way = rope_frames[level % settled] - image_index;
        const bool to_an_end = level == lowest || level == highest;
        play_sound = level < settled && (to_an_end ? at_least(std::abs(way), 1) : greater(std::abs(way), 1));
        if (play_sound) image_index += sign(way) * rope_speed;
        if (level >= settled) image_index = rope_frames[level - settled];
    }
};

struct room_2_0_reel_riddle_star_parent : Kind<"2_0_reel_riddle_star_parent", middle_parent_parallaxa> {
    enum Turn { still, counter_clockwise, clockwise };

    explicit room_2_0_reel_riddle_star_parent(const Wheel& wheel)
        : shelf_left(wheel.left.shelf), shelf_right(wheel.right.shelf) {
        if (wheel.turns_against) std::swap(shelf_left, shelf_right);
    }

    std::string_view shelf_left;
    std::string_view shelf_right;

    void step() override {
        const Entity& left = the(shelf_left);
        const Entity& right = the(shelf_right);
        if (left.speed() == 0 && right.speed() == 0) {
            state = still;
        } else if (!equal(left.y, right.y)) {
            // The higher shelf decides.
            const double left_sinks = left.y < right.y ? left.vspeed() : -right.vspeed();
            state = left_sinks > 0 ? counter_clockwise : left_sinks < 0 ? clockwise : still;
        }
        if (state != still) image_angle += state == counter_clockwise ? 5 : -5;
    }
};

// One rattle serves all the ropes.
struct room_2_0_reels_controller : Kind<"2_0_reels_controller"> {
    void step() override {
        bool winding = false;
        with<room_2_0_rope_parent>([&](const room_2_0_rope_parent& rope) {
            if (!rope.play_sound) return;
            winding = true;
            debug_log("1");
        });
        winding ? sound_play_looped("snd_2_cog_wheel") : sound_stop("snd_2_cog_wheel");
    }
};

}  // namespace

int balanced_wheels() {
    return static_cast<int>(std::ranges::count_if(wheels, [](const Wheel& wheel) {
        return wheel.left.level() == settled + middle && wheel.right.level() == settled + middle;
    }));
}

bool wind_to(Entity& load, double y) {
    const double way = y - load.y;
    if (greater(std::abs(way), 2.5)) {
        load.set_motion(way < 0 ? 90 : 270, 4);
        return false;
    }
    load.set_motion(0, 0);
    load.y = y;
    return true;
}

void register_reels(Content& content) {
    content.add<room_2_0_reels_controller>();
    content.add<room_2_0_shelf_parent>("spr_2_0_shelf");
    content.add<room_2_0_rope_parent>("spr_2_0_rope");
    content.add<room_2_0_reel_riddle_star_parent>();
    for (const Wheel& wheel : wheels) {
        content.add_row<room_2_0_reel_riddle_star_parent>(wheel.kind, wheel.sprite, wheel);
        for (const auto& [own, other] : {std::pair(wheel.left, wheel.right), std::pair(wheel.right, wheel.left)}) {
            content.add_row<room_2_0_shelf_parent>(own.shelf, {}, wheel.up_target, own, other);
            content.add_row<room_2_0_rope_parent>(own.rope, {}, own);
        }
    }
}

}  // namespace vm
