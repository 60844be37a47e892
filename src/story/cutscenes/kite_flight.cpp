// Cutscene 1: the kite carries Tavi over the roofs, from her window to Vellamore's doorstep.

#include "story/cutscenes/cutscenes.h"

namespace vm {
namespace {

struct level_cs1_music_controller : Kind<"level_cs1_music_controller"> {
    void create() override { sound_play_looped("snd_level_cs1_loop"); }
};

// The view stands still, and the town slides past it: the nearer a sheet, the faster.
struct SlidingSheet : Entity {
    explicit SlidingSheet(double speed) : speed_(speed) {}
    void create() override { set_hspeed(speed_); }

private:
    double speed_;
};

struct roof_tops_cutscene_1_bg : Kind<"roof_tops_cutscene_1_bg"> {
    void create() override { set_hspeed(-7); }
    void draw() override { draw_sprite("spr_roof_tops_cutscene_1_bg", 0, x, y); }
};

struct cutscene_1_clouds_later : Kind<"cutscene_1_clouds_later"> {
    void create() override { set_alarm(0, 23); }
    void alarm(int) override { set_hspeed(-30); }
};

roof_tops_cutscene_1_bg& cutscene_1_bg_spawner(const Entity& last_piece) {
    return instance_create<roof_tops_cutscene_1_bg>(last_piece.x + last_piece.sprite_width(), 0, "Backgrounds");
}

// Adds a piece of roofs just before the end of the last one would come into view.
struct cutscene_1_0_bg_spawner : Kind<"cutscene_1_0_bg_spawner"> {
    Handle<roof_tops_cutscene_1_bg> last_piece;

    void create() override { last_piece = instance_create<roof_tops_cutscene_1_bg>(0, 0, "Backgrounds"); }
    void step() override {
        const Entity* last = last_piece.get();
        if (last && less(last->x + last->sprite_width() - 100, room_width())) last_piece = cutscene_1_bg_spawner(*last);
    }
};

struct cutscene_1_flight_trigger : Kind<"cutscene_1_flight_trigger"> {};

// She rises into the picture, hangs there for a while, and then drifts ahead of the wind.
struct tavi_flying_cutscene_1 : Kind<"tavi_flying_cutscene_1"> {
    static constexpr std::string_view flying_after = "spr_cutscene_1_tavi_flying_after";
    // She stops rising once she is above this line. The map places her below it.
    static constexpr double hover_line = 600;
    // From this frame of her clip on she drifts ahead of the wind, and the roofs behind her slow down. Her clips are
    // longer than that.
    static constexpr double drift_from_frame = 105;

    bool step_exit = false;  // she has stopped rising

    void create() override {
        image_speed = 0.75;
        set_hspeed(1.5);
        set_vspeed(-2);
    }

    void step() override {
        if (!step_exit && less(y, hover_line)) {
            instance_stop();
            step_exit = true;
        }
        if (meeting(cutscene_1_flight_trigger::kind_name) && !shows(flying_after)) start_sprite(*this, flying_after);
    }
};

struct cutscene_1_0_controller : Kind<"cutscene_1_0_controller"> {
    // From the first step to the fade to black, which ends the flight.
    static constexpr int flight_frames = 270;

    bool fade_in_started = false;

    void create() override {
        instance_create<cutscene_1_0_bg_spawner>(off_stage, off_stage, "Globals");
        disable_cursor();
    }

    void step() override {
        if (auto& tavi = the<tavi_flying_cutscene_1>(); greater(tavi.image_index, tavi.drift_from_frame)) {
            tavi.set_hspeed(3);
            with<roof_tops_cutscene_1_bg>([](Entity& piece) { piece.set_hspeed(-4.5); });
        }
        if (wait(flight_frames) && !fade_in_started) {
            fade_in_start();
            fade_in_started = true;
        }
        if (is_fade_in_done()) {
            clear_savefile("2");
            create_and_load_savefile();
            go_to_room_with_loader("cutscene_1_0", "level_2_0");
        }
    }
};

}  // namespace

void register_kite_flight(Content& content) {
    content.add<cutscene_1_0_controller>();
    content.add<level_cs1_music_controller>();
    content.add<cutscene_1_0_bg_spawner>();
    content.add<roof_tops_cutscene_1_bg>("spr_roof_tops_cutscene_1_bg");
    content.add_row<SlidingSheet>("roof_tops_cutscene_1_fg", "spr_roof_tops_cutscene_1_fg", -14.0);
    content.add_row<SlidingSheet>("cutscene_1_clouds_initial", "spr_cutscene_1_clouds_initial", -20.0);
    content.add<cutscene_1_clouds_later>("spr_cutscene_1_clouds_later");
    content.add<cutscene_1_flight_trigger>("spr_area");
    content.add<tavi_flying_cutscene_1>("spr_tavi_flying_cutscene_1");
}

}  // namespace vm
