// The Moon: he cries, is healed by the haze, comes down to the roof, and carries Tavi out of the chapter.

#include "story/chapter2/chapter2.h"

namespace vm {
namespace {

// Leads the Moon from his tears to the end of the chapter through a chain of flags and alarms.
// Once enough hazes are counted, heal() starts the cure; the alarms turn him happy and let him
// sink, and his arrival at healed_y saves the riddle as solved. The talk mask then sets
// spoken_to_tavi_after_fix, on which leave() brings him down to the roof, where invite_tavi() and
// take_off() put her on him. When he has risen out of the room, level_2_completed is saved, and
// the end of the fade leads to end_chapter().
enum MoonAlarm {
    tear_alarm,
    large_haze_alarm,
    healed_alarm,
    hand_back_alarm,
    come_down_alarm,
    invite_alarm,
    take_off_alarm,
    blink_alarm,
    blink_end_alarm,
    gone_alarm,
};

constexpr int tear_interval = 400;
constexpr int hazes_needed = 11;
// Where he hangs once healed. His arrival here is what saves the riddle as solved, and create()
// puts him straight here when such a save is loaded.
constexpr double healed_y = 1020;
constexpr double roof_y = 1545;  // here his crown is level with her roof
constexpr double sinking_speed = 4;
constexpr double rising_speed = 5;

bool riddle_solved() { return get_savefile_var("moon_riddle_solved") == 1; }

void room_2_0_start_moon_conversation() {
    conversation_init();
    conversation_add("moon_to_tavi_first_converstation_1", Avatar::moon_sad);
    conversation_add("tavi_to_moon_first_converstation_2", Avatar::tavi_dreaming);
    conversation_add("moon_to_tavi_first_converstation_3", Avatar::moon_sad);
    conversation_add("tavi_to_moon_first_converstation_4", Avatar::tavi_dreaming);
    conversation_add("moon_to_tavi_first_converstation_5", Avatar::moon_sad);
    conversation_add("tavi_to_moon_first_converstation_6", Avatar::tavi_dreaming);
    conversation_play();
}

void end_chapter() {
    // The global progress is saved before any savefile is cleared or created, so that stopping in
    // between still leaves the next level unlocked.
    set_savefile_global("level_2_done", 1);
    set_savefile_global("level_3_unlocked", 1);
    set_savefile_global("level_reached", 3);
    savegame_global();
    clear_savefile("3");
    create_and_load_savefile();
    go_to_room_with_loader("level_2_0", "level_3_0");
}

struct moon_talk_mask : Kind<"moon_talk_mask", Thing> {
    void create() override {
        Thing::create();
        interact_distance = 700;
        mobile_icon_depth = in_front_of_haze;
        cursor_to_use = CursorKind::talk;
        // On the left rim of his face, within his picture and above the highest cloud, so that neither the pink cloud
        // below him nor the one in spectacles drifting under him comes nearer it.
        mobile_icon_offset_x_set(40);
        mobile_icon_offset_y_set(-100);
    }
    // Its picture has its origin as far from the middle, so it covers him while the icon keeps off his face.
    void end_step() override {
        follow_object_location(room_2_0_moon::kind_name);
        x -= 204;
        y += 70;
    }
    void click() override {
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        if (!riddle_solved()) return conversation({{"moon_to_tavi_after_first_converstation_loop", Avatar::moon_sad}});
        conversation({{"moon_to_tavi_second_converstation_1", Avatar::moon_healed},
                      {"tavi_to_moon_second_converstation_2", Avatar::tavi_dreaming},
                      {"moon_to_tavi_second_converstation_3", Avatar::moon_healed},
                      {"tavi_to_moon_second_converstation_4", Avatar::tavi_dreaming}});
        // Set while the conversation is still open: leave() waits for its end before he comes
        // down. No save variable here holds the flag, so after loading she has to talk to him
        // again.
        the<room_2_0_moon>().spoken_to_tavi_after_fix = true;
    }
};

}  // namespace

void room_2_0_first_conversation_with_moon_logic(level_2_0_controller& room) {
    if (get_savefile_var("moon_talked_to") || conversation_check()) return;
    const double chimney_x = the("2_0_special_chimney").x;
    // This takes several calls: one sends her 150 past the chimney, and later ones wait until she
    // stands still before the conversation opens. moon_talked_to is saved as it opens, so it does
    // not start twice.
    if (room.talk_to_moon_cutscene_started) {
        if (player_is_moving_check()) return;
        enable_gui();
        room_2_0_start_moon_conversation();
        set_savefile_var("moon_talked_to", 1);
        savegame();
    } else if (the<player_parent>().x > chimney_x) {
        disable_gui();
        destroy_instance<mouse_click>();
        walk_unmarked(chimney_x + 150, 1072);
        room.talk_to_moon_cutscene_started = true;
    }
}

void room_2_0_moon::create() {
    hold_frame(0);
    instance_create<moon_talk_mask>(x, y, "Moon");
    if (riddle_solved()) {
        set_sprite("spr_2_0_moon_happy");
        move_moon_to_lower_pos = true;
        y = healed_y;
    } else {
        set_alarm(tear_alarm, tear_interval);
    }
    set_alarm(blink_alarm, 100);
}

void room_2_0_moon::alarm(int number) {
    switch (number) {
        case tear_alarm:
            // Once the haze has started, the pending alarm ends here without being set again, and
            // no more tears fall.
            if (haze_started) break;
            instance_create(x + 25, y + 162, "Foreground", "2_0_tear_on_moon");
            set_alarm(tear_alarm, tear_interval);
            break;
        case large_haze_alarm:
            instance_create(x - 100, y - 80, "Foreground", "2_0_moon_haze");
            // With the 70 steps before this haze appears, he turns happy and starts to sink 250
            // steps after heal() has found enough hazes.
            set_alarm(healed_alarm, 180);
            break;
        case healed_alarm:
            set_sprite("spr_2_0_moon_happy");
            set_vspeed(sinking_speed);
            move_moon_to_lower_pos = true;
            break;
        case hand_back_alarm:
            give_controls_back();
            camera_follow(player_parent::kind_name);
            set_camera_move_speed(default_speed);
            break;
        case come_down_alarm: come_down_for_tavi(); break;
        case invite_alarm: invite_tavi(); break;
        case take_off_alarm: take_off(); break;
        case blink_alarm:
            image_index = 1;
            set_alarm(blink_end_alarm, 10);
            break;
        case blink_end_alarm:
            image_index = 0;
            set_alarm(blink_alarm, 100 + random_real(200));
            break;
        case gone_alarm:
            set_savefile_var("level_2_completed", 1);
            savegame();
            fade_in_start();
            break;
    }
}

void room_2_0_moon::key_pressed(Key key) {
    if (globals().g_development_mode && key == Key{'B'}) haze_count = hazes_needed;
}

void room_2_0_moon::step() {
    heal();
    leave();
}

// He stops just where she can step onto him.
void room_2_0_moon::end_step() { y = std::min(y, roof_y); }

// True from the start of the haze until he reaches healed_y, then false, and true again once his
// second descent begins.
bool room_2_0_moon::leads_the_scene() const { return (haze_started && !riddle_solved()) || move_moon_to_lower_pos_2; }

void room_2_0_moon::heal() {
    if (haze_count >= hazes_needed && !haze_started) {
        camera_follow(kind_name);
        camera_zoom(1920);
        set_camera_move_speed(0.05);
        set_alarm(large_haze_alarm, 70);
        haze_started = true;
    }
    // Saving the riddle as solved also makes this condition false, so the arrival is handled once.
    // The controls stay taken for 45 steps more, until hand_back_alarm.
    if (move_moon_to_lower_pos && !riddle_solved() && at_least(y, healed_y)) {
        set_alarm(hand_back_alarm, 45);
        set_vspeed(0);
        set_savefile_var("moon_riddle_solved", 1);
        savegame();
    }
    // In every step: she may have been talking to him, and the end of a conversation hands the controls back.
    if ((haze_started && !riddle_solved()) || alarm_is_set(hand_back_alarm)) take_controls();
}

void room_2_0_moon::leave() {
    // From healed_y he has 525 to go at 4 a step, so the 132nd step would take him to 1548;
    // end_step() holds him at 1545, which still counts as arrived. right_second_pos keeps the
    // invitation from being set again.
    if (move_moon_to_lower_pos_2 && !right_second_pos && at_least(y, roof_y)) {
        set_vspeed(0);
        set_alarm(invite_alarm, 1);
        right_second_pos = true;
    }
    if (spoken_to_tavi_after_fix && !conversation_check() && !move_moon_to_lower_pos_2) {
        take_controls();
        set_alarm(come_down_alarm, 1);
    }
    // He must be half his picture's width above the room. Without outside_the_room the alarm would
    // be put back to 30 in every step and would not ring.
    if (!outside_the_room && riddle_solved() && y < -sprite_width() / 2) {
        set_alarm(gone_alarm, 30);
        outside_the_room = true;
    }
    if (get_savefile_var("level_2_completed") && is_fade_in_done()) end_chapter();
}

// She gets out from under him first.
void room_2_0_moon::come_down_for_tavi() {
    if (the<player_parent>().x > on_roofs(5830)) {
        if (!instance_exists<mouse_click>()) walk_unmarked(on_roofs(5600), y);
        set_alarm(come_down_alarm, 30);
        return;
    }
    destroy_instance<mouse_click>();
    player_look_right();
    move_moon_to_lower_pos_2 = true;
    set_vspeed(sinking_speed);
}

void room_2_0_moon::invite_tavi() {
    walk_unmarked(x - 25, y - 300);
    instance_create(6300, 100, "Foreground", "2_0_mist_1");
    instance_create(6100, 150, "Foreground", "2_0_mist_2");
    instance_create(6700, 300, "Foreground", "2_0_mist_3");
    instance_create(6800, 50, "Foreground", "2_0_mist_3");
    set_alarm(take_off_alarm, 100);
}

void room_2_0_moon::take_off() {
    auto& tavi = the<player_parent>();
    // She is sent to x - 25, which leaves 10 to spare: with him at 6000 she heads for 5975 and
    // must be beyond 5965. Until then, or while she is still walking, the check comes again after
    // 10 steps.
    if (tavi.x + 35 <= x || player_is_moving_check()) return set_alarm(take_off_alarm, 10);
    tavi.state = player_carried;
    tavi.set_vspeed(-rising_speed);
    set_vspeed(-rising_speed);
    camera_follow(player_parent::kind_name);
    camera_go_to_y(0);  // no longer held at the height of the roofs
}

void register_moon(Content& content) {
    content.add<room_2_0_moon>("spr_2_0_moon");
    content.add<moon_talk_mask>("spr_moon_talk_mask");
}

}  // namespace vm
