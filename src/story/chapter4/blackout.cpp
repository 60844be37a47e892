// Tavi has knocked on the mirror. The bedroom goes dark and turns into the dream's sky, and the Oneiromancer walks
// in to keep his half of the pledge. He bows, leaves backwards, and the portal is hers.
//
// Only the beginning and the end are saved, so a game that is continued in between plays it from the beginning.

#include "story/chapter4/chapter4.h"

namespace vm {
namespace {

constexpr std::string_view oneiromancer_kind = "4_1_oneiromancer";

// A sheet of darkness or mist. It waits unseen on its first frame, plays once, and stays on its last.
struct room_4_1_blackout_parent : Kind<"4_1_blackout_parent"> {
    explicit room_4_1_blackout_parent(std::string_view clip) : animation_name(clip) {}

    std::string_view animation_name;
    bool portal_touched = false;
    bool started = false;
    bool done = false;

    void create() override {
        set_animation(animation_name);
        oneiromancer_has_left() ? hold_last_frame() : hold_frame(0);
    }
    void step() override {
        if (!portal_touched || started) return;
        image_speed = 1;
        started = true;
    }
    void animation_end() override {
        hold_last_frame();
        done = true;
    }
};

struct room_4_1_blackout_controller : Kind<"4_1_blackout_controller"> {
    bool blackout_started = false;
    bool camera_on_oneiromancer = false;
    bool all_blackouts_done = false;

    void step() override {
        if (oneiromancer_has_left()) return;
        if (blackout_started && !camera_on_oneiromancer) {
            set_camera_move_speed(0.005);
            camera_follow(oneiromancer_kind);
            camera_on_oneiromancer = true;
        }
        if (get_savefile_var("open_portal_touched") && !blackout_started) {
            with<room_4_1_blackout_parent>([](auto& layer) { layer.portal_touched = true; });
            hold_tavi_for_blackout();
            blackout_started = true;
            savegame();
        }
    }
};

struct room_4_1_blackout_bg_main : Kind<"4_1_blackout_bg_main", room_4_1_blackout_parent> {
    room_4_1_blackout_bg_main() : Kind("blackout") {}

    void create() override {
        room_4_1_blackout_parent::create();
        if (oneiromancer_has_left()) strike_bedroom();
    }
    void animation_end() override {
        room_4_1_blackout_parent::animation_end();
        the<room_4_1_blackout_controller>().all_blackouts_done = true;
        strike_bedroom();
    }

private:
    // The finished sky is opaque, so nothing behind it needs drawing.
    static void strike_bedroom() {
        for (const std::string_view name :
             {"Background", "Background_elements", "Cat_clock_glass", "Mirror_glass_fix", "Image_on_mirror"}) {
            layer_named(name).visible = false;
        }
        layer_named("Twinkles").visible = true;
    }
};

// Keeps Tavi by the portal once there is no bedroom to go back to.
struct room_4_1_stop_walk : Kind<"4_1_stop_walk", wall_parent> {
    void create() override { remove_until("onieromancer_walk_out_finished"); }
};

// Where the Oneiromancer comes to a stand.
struct room_4_1_stop_oneiro : Kind<"4_1_stop_oneiro"> {};

// He waits beyond the room's left edge. His x is inside it all the same: his picture's origin lies well ahead of him.
struct room_4_1_oneiromancer : Kind<"4_1_oneiromancer"> {
    static constexpr double pace = 5.5;
    static constexpr double bow_ends_at = 130;

    bool walk_started = false;
    bool walk_finished = false;
    bool play_conversation = false;
    bool conversation_started = false;
    bool bow_started = false;
    bool walk_back = false;

    void create() override {
        if (oneiromancer_has_left()) return destroy();
        set_animation("idle");
        for (const auto& [from, to] : {std::pair{"walk_forward", "idle"},
                                       {"idle", "bow"},
                                       {"bow", "idle"},
                                       {"bow", "walk_backwards"},
                                       {"walk_backwards", "bow"}}) {
            skeleton.set_mix(from, to, 0.3);
        }
    }

    void step() override {
        if (animation() == "bow" && skeleton_frame_event(bow_ends_at) && !walk_back) withdraw();
        if (conversation_started && !conversation_check() && !bow_started) bow();
        if (walk_finished && play_conversation && !conversation_started) speak();
        if (the<room_4_1_blackout_controller>().all_blackouts_done && !walk_started) walk_in();
        if (meeting(room_4_1_stop_oneiro::kind_name) && !walk_finished) stand();
    }

    void alarm(int) override { play_conversation = true; }

    // This comes in every frame that he spends outside, and must not undo the ending's fade.
    void outside_room() override {
        if (!walk_back || oneiromancer_has_left()) return;
        enable_cursor();
        enable_gui();
        set_savefile_var("portal_activated", 1);
        set_savefile_var("onieromancer_walk_out_finished", 1);
        savegame();
        instance_create<room_4_1_stop_walk>(980, 880, "Walking_masks").image_yscale = 7;
        set_camera_move_speed(0.075);
        camera_follow(player_parent::kind_name);
    }

private:
    void walk_in() {
        skeleton_play("walk_forward");
        set_hspeed(pace);
        walk_started = true;
        savegame();
    }

    void stand() {
        skeleton_play("idle");
        set_hspeed(0);
        set_alarm(0, 30);
        walk_finished = true;
        savegame();
    }

    void speak() {
        conversation({{"bt_1_tavi_to_oniromantie_converstation_1", Avatar::tavi_awake},
                      {"bt_1_oniromantie_to_tavi_converstation_2", Avatar::oneiromancer},
                      {"bt_1_tavi_to_oniromantie_converstation_3", Avatar::tavi_awake},
                      {"bt_1_oniromantie_to_tavi_converstation_4", Avatar::oneiromancer},
                      {"bt_1_tavi_to_oniromantie_converstation_5", Avatar::tavi_awake},
                      {"bt_1_oniromantie_to_tavi_converstation_6", Avatar::oneiromancer}});
        conversation_started = true;
    }

    void bow() {
        disable_cursor();
        disable_gui();
        // The conversation gave the input back for a frame, and a tap in it must not send her after him.
        destroy_instance<mouse_click_parent>();
        skeleton_play("bow");
        bow_started = true;
    }

    void withdraw() {
        set_hspeed(-pace);
        skeleton_play("walk_backwards");
        walk_back = true;
    }
};

}  // namespace

void hold_tavi_for_blackout() {
    disable_cursor();
    disable_gui();
    // A continued game is hers for one frame, in which a tap could send her to where the barrier goes up.
    player_stop();
    player_look_left();
}

void register_blackout(Content& content) {
    content.add<room_4_1_blackout_controller>();
    content.add<room_4_1_blackout_parent>();
    content.add<room_4_1_blackout_bg_main>("spr_4_1_blackout_bg_main");
    content.add_row<room_4_1_blackout_parent>("4_1_blackout_bg_mist", "spr_4_1_blackout_bg_mist", "smoke_bg");
    content.add_row<room_4_1_blackout_parent>("4_1_blackout_fg_mist", "spr_4_1_blackout_fg_mist", "smoke_fg");
    content.add<room_4_1_oneiromancer>("spr_4_1_oneiromancer");
    content.add<room_4_1_stop_oneiro>("spr_area");
    content.add<room_4_1_stop_walk>("spr_4_1_stop_walk");
}

}  // namespace vm
