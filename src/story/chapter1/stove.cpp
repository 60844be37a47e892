// The kitchen's range at work: the doll burns and lets the window key fall, and the kettle's steam brings the cloth
// down.

#include "story/chapter1/chapter1.h"

namespace vm {
namespace {

constexpr std::string_view whistle = "snd_1_kettlewhistle";

// The whistle's cue, 13.5 s into the sound. A pause stops every effect for good, so a whistle that has been cut short
// gives its cue at once: Tavi cannot move until it has come. A muted or missing sound card still keeps time.
bool whistle_is_at_cue() { return !sounds().is_playing(whistle) || at_least(sounds().track_position(whistle), 13.5); }

// A flame behind the oven's flap, which the doll brings to full strength.
struct Flame : Entity {
    explicit Flame(double alpha_before_doll) : low_alpha(alpha_before_doll) {}
    void create() override { image_alpha = get_savefile_var("doll_added_to_fire") ? 1 : low_alpha; }

    double low_alpha;
};

struct room_1_1_fire_sound : Kind<"1_1_fire_sound"> {
    double sound_power = 0.5;

    void create() override { sound_power = get_savefile_var("doll_added_to_fire") ? 1 : 0.5; }
    void step() override {
        if (!get_savefile_var("oven_opened")) return;
        audio_effect_mask("snd_1_fire");
        audio_set_volume("snd_1_fire", sounds().get_volume("snd_1_fire") * sound_power);
    }
};

// One puff.
struct room_1_1_kettle_steam : Kind<"1_1_kettle_steam"> {
    void create() override {
        set_hspeed(-1);
        set_vspeed(-2.5);
        image_alpha = 1 - random_real(0.3);
    }
    void step() override {
        image_alpha -= 0.05;
        set_scale(image_xscale + 0.075);
        if (at_most(image_alpha, 0)) destroy();
    }
};

// Puffs ever faster, and shakes the kettle ever more.
struct room_1_1_kettle_steam_spawner : Kind<"1_1_kettle_steam_spawner"> {
    static constexpr double decrease_rate = 1;
    static constexpr double kettle_org_y = 502;

    bool start = false;
    bool finish = false;
    double rate = 15;  // frames between puffs
    double timer = rate;
    double shake_effect = 0.01;

    void step() override {
        Entity* kettle = instance_first("1_1_kettle_on_oven");
        if (!kettle || !start || finish) return;
        timer -= 1 + random_real(2);
        if (greater(timer, 0)) return;
        instance_create<room_1_1_kettle_steam>(x, y, "Steam");
        timer = rate = std::max(4.0, rate - decrease_rate);
        kettle->y = kettle_org_y + random_real(shake_effect);
        shake_effect += 0.02;
    }
};

void kettle_plays(std::string_view clip) {
    with("1_1_kettle_on_oven", [=](Entity& kettle) {
        kettle.set_sprite(clip);
        kettle.image_index = 0;
        kettle.image_speed = 1;
    });
}

// Beside the key on the floor, away from the cooker and the cloth.
constexpr Taken window_key{.item = Item::window_key,
                           .flag = "window_key_taken",
                           .says = "pickup_window_key",
                           .with_item = "anything_on_window_key",
                           .icon_offset = {69, 4}};

// Drops out of the oven, and tips over where it lands.
class room_1_1_window_key : public Kind<"1_1_window_key", TakenThing<>> {
public:
    room_1_1_window_key() : Kind(window_key) {}

    void create() override {
        TakenThing::create();
        active = sound_played = get_savefile_var("key_on_the_floor") == 1;
        if (sound_played) set_mask("spr_mask");
    }

    void step() override {
        TakenThing::step();
        active = get_savefile_var("key_on_the_floor") && !get_savefile_var(taken.flag);
        if (equal(vspd, 0) && !stop_loop) tip_over();
        vspd += grav;
        if (floor_within(clearance + vspd)) land();
        set_vspeed(vspd);
    }

private:
    static constexpr double grav = 0.75;
    static constexpr double clearance = 10;

    bool floor_within(double distance) const { return meeting_at({x, y + distance}, wall_parent::kind_name); }

    void tip_over() {
        stop_loop = at_least(image_angle, 86);
        image_angle = stop_loop ? 90 : image_angle + 8;
    }

    void land() {
        while (!floor_within(clearance)) y += 1;
        vspd = 0;
        if (sound_played) return;
        sound_played = true;
        sounds().play("snd_1_keyfall");
        set_savefile_var("key_on_the_floor", 1);
        set_mask("spr_mask");
        savegame();
    }

    double vspd = 0;
    bool stop_loop = false;  // it has finished tipping
    bool sound_played = false;
};

// Its animation is its fall from the line above the range.
struct room_1_1_cloth : Kind<"1_1_cloth", HomeThing> {
    static constexpr int lying_frame = 23;
    bool sound_played = false;
    int frames_in_steam = 0;

    void create() override {
        HomeThing::create();
        if (get_savefile_var("cloth_taken")) return destroy();
        hold_frame(0);
        if (!get_savefile_var("cloth_puzzle_solved")) return;
        savefile_set("cloth_dropped", 1);
        hold_frame(lying_frame);
        sound_played = true;
    }

    void step() override {
        const bool dropped = get_savefile_var("cloth_dropped") == 1;
        active = dropped && !get_savefile_var("cloth_taken");
        cursor_to_use = dropped ? CursorKind::take : CursorKind::look;
        // Once it lies on the floor between the basket and the open flap, its icon goes under the basket's edge.
        mobile_icon_offset_x_set(dropped ? -75 : 0);
        mobile_icon_offset_y_set(dropped ? 181 : -70);
        HomeThing::step();
        if (the<room_1_1_kettle_steam_spawner>().start) ++frames_in_steam;
        if (greater(image_index, 15) && !sound_played) {
            sound_played = true;
            sounds().play("snd_1_clothfall");
        }
    }

    void draw() override {
        if (frames_in_steam == 0 || image_index > 0) return HomeThing::draw();
        draw_sprite("spr_1_1_cloth_flapping", frames_in_steam, x, y);
    }

    void animation_end() override {
        hold_frame(lying_frame);
        set_savefile_var("cloth_dropped", 1);
        savegame();
        conversation({{"tavi_to_herself_after_water_cooked", Avatar::tavi_awake}});
    }

    bool ignores_presses() const override { return get_savefile_var("cloth_taken") == 1; }
    void click() override {
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        if (!get_savefile_var("cloth_dropped")) return player_speak("click_on_kitchen_cloth_before_boiling_water");
        take_thing(Item::kitchen_cloth, "cloth_taken");
    }
};

class level_1_1_controller : public Kind<"level_1_1_controller"> {
public:
    void create() override {
        // Noted here and not at the bedroom door, which saves the room she goes to first: whatever of the two saves a
        // power cut or a full disk lets through, the tutorial never waits in the bedroom for a door that stays shut.
        savefile_set("player_entered_kitchen", 1);
        if (previous_level_get() == "level_1_0") {
            the<player_parent>().move_to({1175, 721});
            set_alarm(look_left_alarm, 1);
        }
        if (get_savefile_var("doll_added_to_fire") && get_savefile_var("doll_burnt") &&
            !get_savefile_var("window_key_taken")) {
            instance_create<room_1_1_window_key>(316, 701, "Window_key").image_angle = 90;
        }
        instance_create(off_stage, off_stage, "Globals", "how_to_play_controller");
        enable_gui();
        enable_cursor();
    }

    void alarm(int number) override {
        if (number == cloth_alarm) the<room_1_1_cloth>().image_speed = 1;
        if (number == look_left_alarm) player_look_left();
    }

    void step() override {
        const bool fire_is_fed = get_savefile_var("doll_added_to_fire") && !conversation_check();
        const bool kettle_is_ready =
            get_savefile_var("kettle_placed_on_oven") && get_savefile_var("kettle_water_added");
        if (fire_is_fed && kettle_is_ready && !get_savefile_var("cloth_puzzle_solved")) start_whistle();
        if (steam().start && !get_savefile_var("cloth_dropped_start") && whistle_is_at_cue()) pop_cap();
        if (fire_is_fed && !get_savefile_var("doll_burnt")) burn_doll();
    }

private:
    static constexpr int cloth_alarm = 0;
    static constexpr int look_left_alarm = 1;

    static room_1_1_kettle_steam_spawner& steam() { return the<room_1_1_kettle_steam_spawner>(); }

    static void start_whistle() {
        sounds().play(whistle);
        set_savefile_var("cloth_puzzle_solved", 1);
        savegame();
        disable_gui();
        disable_cursor();
        player_look_left();
        steam().start = true;
        kettle_plays("spr_1_1_kettle_boiling");
    }

    void pop_cap() {
        sounds().play("snd_1_kettle_cap");
        steam().finish = true;
        kettle_plays("spr_1_1_kettle_blowing_its_lid");
        set_savefile_var("cloth_dropped_start", 1);
        savegame();
        set_alarm(cloth_alarm, 20);
    }

    static void burn_doll() {
        drop_item(Item::wooden_doll);
        set_savefile_var("doll_burnt", 1);
        savegame();
        instance_show("1_1_oven_fire");
        instance_show("1_1_oven_fire_blast");
        sounds().play("snd_1_fireexplosion");
        the<room_1_1_fire_sound>().sound_power = 1;
        instance_create<room_1_1_window_key>(316, 586, "Window_key");
    }
};

}  // namespace

void register_stove(Content& content) {
    content.add<level_1_1_controller>();
    content.add_row<Flame>("1_1_oven_fire", "spr_1_1_oven_fire", 0.6);
    content.add_row<Flame>("1_1_oven_fire_blast", "spr_1_1_oven_fire_blast", 0.0);
    content.add<room_1_1_fire_sound>("spr_area");
    content.add<room_1_1_kettle_steam>("spr_1_1_kettle_steam");
    content.add<room_1_1_kettle_steam_spawner>("spr_area");
    content.add<room_1_1_window_key>("spr_1_1_window_key");
    content.add<room_1_1_cloth>("spr_1_1_cloth");
}

}  // namespace vm
