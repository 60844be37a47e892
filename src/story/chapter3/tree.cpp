// The great tree, with its light, its falling leaves and its dream catchers. The broken one has the feather, and is
// there on one half-turn in three.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

// The first column is the kind, and register_tree makes the sprite's name from it:
// "3_0_dreamcatcher_left" gives "spr_3_0_dreamcatcher_left".
constexpr Remark whole_catchers[] = {
    {"3_0_dreamcatcher_right", "3_0_dreamcatcher_right_click", "click_on_tree_dream_catcher_right"},
    {"3_0_dreamcatcher_middle", "3_0_dreamcatcher_middle_click", "click_on_tree_dream_catcher_middle"},
    {"3_0_dreamcatcher_left", "3_0_dreamcatcher_left_click", "click_on_tree_dream_catcher_left"},
};

// The riddle controller destroys and remakes this catcher as the planet turns, so what it shows
// comes from the saved flag and not from a field.
struct room_3_0_dreamcatcher_broken : Kind<"3_0_dreamcatcher_broken", PlacedThing> {
    void create() override {
        PlacedThing::create();
        show_state();
        // A mix holds for one direction, so both are set for a smooth change of animation.
        skeleton.set_mix("dc_planet", "dc_planet_no_feather", 0.13);
        skeleton.set_mix("dc_planet_no_feather", "dc_planet", 0.13);
    }

    void click() override {
        // Any selected item is turned down, even once the feather is gone. The feather takes an
        // empty hand.
        if (selected_item() != Item::none) {
            get_use_sth_on_item_random();
        } else if (get_savefile_var("feather_taken")) {
            player_speak("click_on_tree_dream_catcher_left");
        } else {
            pickup_item(Item::feather);
            save_flag("feather_taken");
        }
        // Must follow the save, since show_state reads the flag to choose the animation and the
        // cursor.
        show_state();
    }

    void show_state() {
        const bool plucked = get_savefile_var("feather_taken") == 1;
        skeleton_play(plucked ? "dc_planet_no_feather" : "dc_planet");
        cursor_to_use = plucked ? CursorKind::look : CursorKind::take;
    }
};

// Hangs the catcher of the planet's state on the tree's left bough.
struct room_3_0_dreamcatcher_riddle_controller : Kind<"3_0_dreamcatcher_riddle_controller"> {
    void step() override {
        // State 0 hangs the whole catcher, 1 the broken one, and 2 neither. Once fixed, the state
        // no longer counts and the whole one hangs on every half-turn. With no controller to ask,
        // 2 leaves the bough bare.
        const int shown = get_savefile_var("dreamcatcher_fixed") ? 0 : room_3_0_get_planet_state().value_or(2);
        hang("3_0_dreamcatcher_left", "3_0_dreamcatcher_left_parent", shown == 0);
        hang("3_0_dreamcatcher_broken", "3_0_dreamcatcher_broken_parent", shown == 1);
    }

    static void hang(std::string_view catcher, std::string_view spawner, bool wanted) {
        // Called in every step, so it acts just when what hangs there differs from what is wanted.
        if (wanted == instance_exists(catcher)) return;
        if (wanted) return spawn_on_planet(spawner, "Dreamcatchers");
        destroy_instance(spawner);
        destroy_instance(catcher);
    }
};

// The light through the crown grows as she comes under it.
struct room_3_0_tree_rays : Kind<"3_0_tree_rays", PlacedThing> {
    void step() override {
        constexpr double change = 0.02;
        take_place();
        const double gap = distance_to(player_parent::kind_name);
        // Right under the crown the light keeps growing. From 100 away it fades out. In between it
        // settles from either side: above 0.7 it falls, below 0.68 it rises, and the gap between
        // the two limits keeps it from flickering.
        if (equal(gap, 0)) {
            image_alpha_in(change);
        } else if (at_least(gap, 100) || greater(image_alpha, 0.7)) {
            image_alpha_out(change);
        } else if (less(image_alpha, 0.68)) {
            image_alpha_in(change);
        }
    }
};

// Falls from the crown of the tree on one side of the planet: 1 or -1.
struct Leaf : globe_object_parent {
    explicit Leaf(double planet_side) : side(planet_side) {}

    void create() override {
        globe_object_parent::create();
        hold_frame(random_int(0, 5));
        // Both coordinates start at 639 or -639, and step() brings them toward zero by 3.55, to
        // 635.45 or -635.45 after one step.
        pos_globe_x = pos_globe_y = 639 * side;
        pos_on_globe = random_range(-20, 20);
        image_angle_align = -75;
        highlight_enabled = false;
        active = false;
        // Without this the collision that removes the leaf would not be reported.
        watch_collisions_with(planet_kind);
    }

    void step() override {
        // Moved before the parent's step, so that the leaf is placed by its new distance.
        pos_globe_x = pos_globe_y = pos_globe_x - 3.55 * side;
        globe_object_parent::step();
    }

    void collision(Entity&) override { destroy(); }

    double side;
};

// Both alarms run the same code, but it sets just the first one again. Pairs fall at 100 and at
// 200, where the second alarm starts the first one's count afresh. After that there are 100 to 600
// steps between pairs.
struct room_3_0_tree_leaves_spawner : Kind<"3_0_tree_leaves_spawner"> {
    enum Alarm { next_pair_alarm, second_pair_alarm };

    void create() override {
        set_alarm(next_pair_alarm, 100);
        set_alarm(second_pair_alarm, 200);
    }

    void alarm(int) override {
        instance_create(x, y, "Tree_leaves", "3_0_tree_leaves_north");
        instance_create(x, y, "Tree_leaves", "3_0_tree_leaves_south");
        set_alarm(next_pair_alarm, 100 + random_real(500));
    }
};

}  // namespace

void room_3_0_dreamcatcher_missing_click() {
    // The piece stays where it is unless her hand is empty.
    if (selected_item() != Item::none) return get_use_sth_on_item_random();
    pickup_item(Item::planet_dreamcatcher_piece);
    save_flag("dreamcatcher_piece_taken");
    player_speak("pickup_broken_dreamcatcher_piece");
}

void register_tree(Content& content) {
    content.add_row<PlacedThing>("3_0_tree", "spr_3_0_tree");
    add_with_sprite<room_3_0_tree_rays>(content);
    content.add<room_3_0_tree_leaves_spawner>();
    // The last argument is the leaf's side, which sets where it starts and which way it falls.
    content.add_row<Leaf>("3_0_tree_leaves_north", "spr_3_0_tree_leaves_north", 1.0);
    content.add_row<Leaf>("3_0_tree_leaves_south", "spr_3_0_tree_leaves_south", -1.0);

    for (const Remark& row : whole_catchers)
        content.add_row<RemarkThing<PlacedThing>>(row.kind, fmt::format("spr_{}", row.kind), row);
    add_with_sprite<room_3_0_dreamcatcher_broken>(content);
    content.add<room_3_0_dreamcatcher_riddle_controller>();
}

}  // namespace vm
