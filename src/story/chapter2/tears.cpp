// The Moon's tears, from his cheek to the pool, and the bucket that catches one.

#include "story/chapter2/chapter2.h"

namespace vm {
namespace {

// True from the click that sets the bucket down until the click that takes it back. Afterwards it
// stays false, although the placed flag remains 1, because the taken flag overrules it.
bool bucket_stands_in_pool() {
    return get_savefile_var("bucket_placed_in_tears_pool") && !get_savefile_var("bucket_with_tears_taken");
}

bool bucket_is_full() { return get_savefile_var("bucket_tears_collected") == 1; }

// The pool drives the errand through three savefile flags: using the bucket sets placed, a tear
// that meets the bucket sets collected, and an empty-handed click then sets taken and gives the
// full bucket.
struct room_2_0_tear_pool : Kind<"2_0_tear_pool", Thing> {
    void create() override {
        Thing::create();
        interact_distance = 250;
        mobile_icon_depth = depth - 201;
    }
    void step() override {
        active = !get_savefile_var("bucket_with_tears_taken");
        cursor_to_use = active && bucket_is_full() ? CursorKind::take : CursorKind::look;
        Thing::step();
    }
    void click() override {
        switch (selected_item()) {
            case Item::none:
                // The checks run in the order of the errand: no bucket gives one line, an empty
                // bucket another, and a full one is picked up.
                if (!bucket_stands_in_pool()) return player_speak("click_on_tears_pool");
                if (!bucket_is_full()) return player_speak("try_take_bucket_before_tears_collected");
                set_savefile_var("bucket_with_tears_taken", 1);
                pickup_item(Item::bucket_with_tears);
                savegame();
                destroy_instance("2_0_bucket_for_tears");
                break;
            case Item::bucket:
                // This flag must be set before the bucket is made, since the bucket's create()
                // destroys it when the flags say that none stands in the pool.
                set_savefile_var("bucket_placed_in_tears_pool", 1);
                drop_item(Item::bucket);
                savegame();
                instance_create(on_roofs(6125), 1399, "Bucket", "2_0_bucket_for_tears");
                break;
            default: get_use_sth_on_item_random();
        }
    }
};

struct room_2_0_bucket_for_tears : Kind<"2_0_bucket_for_tears", middle_parent_parallaxa> {
    void create() override {
        if (!bucket_stands_in_pool()) destroy();
    }
    void end_step() override {
        // Read from the flag at each end_step, so the full picture appears after a catch and also
        // when the room is entered again.
        if (bucket_is_full()) set_sprite("spr_2_0_bucket_for_tears_full");
    }
};

struct room_2_0_splash_tear_mask : Kind<"2_0_splash_tear_mask", middle_parent_parallaxa> {};

struct room_2_0_tear_splash : Kind<"2_0_tear_splash", middle_parent_parallaxa> {
    void create() override {
        // Heard by horizontal distance alone: with the splash at x 5000, a player at 6399 hears it
        // and one at 6400 does not.
        if (std::abs(the<player_parent>().x - x) < 1400) sounds().play("snd_2_teardrop");
    }
    void animation_end() override { destroy(); }
};

struct room_2_0_tear : Kind<"2_0_tear", middle_parent_parallaxa> {
    void create() override {
        set_vspeed(8);
        watch_collisions_with(room_2_0_bucket_for_tears::kind_name);
        watch_collisions_with(room_2_0_splash_tear_mask::kind_name);
    }
    // Two kinds are watched, so whatever is not the bucket here is the splash mask.
    void collision(Entity& other) override {
        if (other.is(room_2_0_bucket_for_tears::kind_name)) {
            destroy_instance<room_2_0_tear>();
            savefile_set("bucket_tears_collected", 1);
            sounds().play("snd_2_teardrop");
        } else if (!bucket_stands_in_pool()) {
            // While a bucket stands in the pool the mask is ignored, so the tear falls on until it
            // meets the bucket instead of splashing first.
            instance_create<room_2_0_tear_splash>(x, y, "Interactions_background");
            destroy_instance<room_2_0_tear>();
        }
    }
};

// It rolls down his cheek, and lets go at the chin.
struct room_2_0_tear_on_moon : Kind<"2_0_tear_on_moon", middle_parent_parallaxa> {
    void create() override { image_speed = 0.4; }
    void step() override {
        // The falling tear starts where this one is, and this one is destroyed at once, so a
        // single drop lets go per roll.
        if (!sprite_frame_event(30)) return;
        instance_create<room_2_0_tear>(x, y, "Tears");
        destroy();
    }
};

}  // namespace

void register_tears(Content& content) {
    content.add<room_2_0_tear_pool>("spr_2_0_tear_pool");
    content.add<room_2_0_bucket_for_tears>("spr_2_0_bucket_for_tears");
    content.add<room_2_0_splash_tear_mask>("spr_area");
    content.add<room_2_0_tear_splash>("spr_2_0_tear_splash");
    content.add<room_2_0_tear>("spr_2_0_tear");
    content.add<room_2_0_tear_on_moon>("spr_2_0_tear_on_moon");
}

}  // namespace vm
