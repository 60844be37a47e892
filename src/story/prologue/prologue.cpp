// The prologue: five wordless scenes, in which Tavi wheels down the hall and sees the thorns round her mother.

#include "play/play.h"
#include "story/story.h"

namespace vm {
namespace {

constexpr std::string_view scene_2_layers[] = {"Scene_2_bg", "Scene_2_chair", "Scene_2_wheelchair", "Scene_2_hand"};
constexpr std::string_view scene_3_layers[] = {"Scene_3_bg", "Scene_3_hand"};
constexpr std::string_view scene_4_layers[] = {"Scene_4_face", "Scene_4_doors"};
constexpr std::string_view scene_5_layers[] = {"Scene_5_bg", "Scene_5_vains", "Scene_5_doors"};
// The crow comes later than the rest of its scene.
constexpr std::string_view crow_layer = "Scene_5_crow";

void prologue_scene_1_show() { layer_show("Scene_1"); }
void prologue_scene_2_show() { std::ranges::for_each(scene_2_layers, layer_show); }
void prologue_scene_3_show() { std::ranges::for_each(scene_3_layers, layer_show); }
void prologue_scene_4_show() { std::ranges::for_each(scene_4_layers, layer_show); }
void prologue_scene_5_show() { std::ranges::for_each(scene_5_layers, layer_show); }

void prologue_scene_1_hide() { layer_hide("Scene_1"); }
void prologue_scene_2_hide() { std::ranges::for_each(scene_2_layers, layer_hide); }
void prologue_scene_3_hide() { std::ranges::for_each(scene_3_layers, layer_hide); }
void prologue_scene_4_hide() { std::ranges::for_each(scene_4_layers, layer_hide); }
// The crow is hidden here though prologue_scene_5_show() leaves it out. So it is out of sight when
// the scene begins, and showing the scene again in later steps does not touch it.
void prologue_scene_5_hide() {
    std::ranges::for_each(scene_5_layers, layer_hide);
    layer_hide(crow_layer);
}

struct Scene {
    void (*show)();
    void (*hide)();
};

constexpr Scene scenes[] = {
    {prologue_scene_1_show, prologue_scene_1_hide}, {prologue_scene_2_show, prologue_scene_2_hide},
    {prologue_scene_3_show, prologue_scene_3_hide}, {prologue_scene_4_show, prologue_scene_4_hide},
    {prologue_scene_5_show, prologue_scene_5_hide},
};

// Counts the scenes from 1 to 5, while the table counts from 0: for 3 the entry scenes[2] is shown
// and the other four are hidden. The number must stay in that range. The controller calls this in
// every step of a scene, not only at its start.
void show_only(int number) {
    for (const Scene& scene : scenes) &scene == &scenes[number - 1] ? scene.show() : scene.hide();
}

void prologue_scene_1_show_only() { show_only(1); }
void prologue_scene_2_show_only() { show_only(2); }
void prologue_scene_3_show_only() { show_only(3); }
void prologue_scene_4_show_only() { show_only(4); }
void prologue_scene_5_show_only() { show_only(5); }

void prologue_hide_all() {
    for (const Scene& scene : scenes) scene.hide();
}

struct level_prologue_music_controller : Kind<"level_prologue_music_controller"> {
    void create() override { sound_play_once("snd_prologue"); }
};

struct prologue_panoramic_bar_top : Kind<"prologue_panoramic_bar_top"> {
    void draw_gui() override { draw_sprite(*sprite(), 0, 0, -1); }
};

struct prologue_panoramic_bar_bottom : Kind<"prologue_panoramic_bar_bottom"> {
    void draw_gui() override { draw_sprite(*sprite(), 0, 0, gui_height() - 50); }
};

// Her hand on the wheel.
struct prologue_hand : Kind<"prologue_hand"> {
    void create() override { skeleton_play("wheelchair_move"); }
};

// Her hand rises to the door's handle, and opens it.
struct prologue_scene_3_hand : Kind<"prologue_scene_3_hand"> {
    enum State { rising, opening, done };

    void step() override {
        if (state == done) return skeleton_stop();
        // Comes before the test for rising, so the hand keeps moving to its goal while the door
        // clip plays. It is made at y 785 and passes 570 on its way up to 433.
        move_go_to_cords(704, 433, 4);
        if (state == rising) {
            hold_frame(0);
            if (less(y, 570)) skeleton_state_set(opening);
            return;
        }
        skeleton_play("door_open");
        if (skeleton_end_event("door_open")) {
            skeleton_stop();
            skeleton_state_set(done);
        }
    }
};

// Her face in the gap of the door.
struct prologue_scene_4_face : Kind<"prologue_scene_4_face"> {
    enum State { waiting = 0, looking = 1, still = 3 };

    void step() override {
        debug_log("{}", image_index);
        if (state == waiting) {
            hold_frame(0);
        } else if (state == looking) {
            skeleton_play("look");
            // The face moves on by itself when the clip ends, but play_face() sets looking in
            // every step, so still can last only after that scene.
            skeleton_end_set_state("look", still);
        } else {
            skeleton_stop();
        }
    }
};

// The thorns that climb round Mum.
struct prologue_scene_5_vein_1 : Kind<"prologue_scene_5_vein_1"> {
    void create() override { skeleton_play("mom_transformed"); }
    void step() override {
        if (skeleton_end_event("mom_transformed")) skeleton_stop();
    }
};

// Plays the scenes as a state machine, with one function per scene and one call per step. Each
// function sets its zoom, shows its own scene's layers, moves its pieces if it has some, and
// changes the state once its wait is over. The waits have keys of their own, so that several can
// run side by side in one scene.
class prologue_controller : public Kind<"prologue_controller"> {
public:
    // A scene's state is one below its number: house shows scene 1, and mother shows scene 5. The
    // blank state has no case in step() and is handled by the default.
    enum State { house = 0, hall = 1, door = 2, face = 3, mother = 4, blank = 6 };

    void create() override {
        disable_cursor();
        disable_gui();
    }

    void step() override {
        switch (state) {
            case house: return play_house();
            case hall: return play_hall();
            case door: return play_door();
            case face: return play_face();
            case mother: return play_mother();
            default:
                prologue_hide_all();
                if (wait(90, "scene_eight_ended")) go_to_room_with_loader("none", "level_1_0");
        }
    }

private:
    using Face = prologue_scene_4_face;
    // Widths of the view, so the smaller one is closer. Going from 1565 to 1366 makes things about
    // 15 percent larger, since 1565 / 1366 is about 1.146.
    static constexpr double near_view = 1366;
    static constexpr double far_view = 1565;

    static void zoom_to(double view_width, double zoom_speed) {
        set_camera_zoom_speed(zoom_speed);
        camera_zoom(view_width);
    }

    static void set_face(Face::State wanted) {
        with<Face>([=](Face& tavi) { tavi.state = wanted; });
    }

    // Forces the width, so the next scene's zoom starts from it and not from where the last one
    // ended.
    void cut_to(State next, double view_width) {
        camera_zoom_force(view_width);
        state = next;
    }

    void play_house() {
        zoom_to(near_view, 0.004);
        prologue_scene_1_show_only();
        if (wait(173, "scene_one_ended")) cut_to(hall, near_view);
    }

    void play_hall() {
        zoom_to(near_view, 0.005);
        prologue_scene_2_show_only();
        with("prologie_scene_2_bg", [](Entity&) { move_hspeed(9); });
        with("prologue_wheelchair", [](Entity&) { move_rotate_counter_clockwise(1.5); });
        if (!wait(100, "scene_two_ended")) return;
        // play_hall() does not run again after the cut, so the background's speed must be reset
        // here.
        with("prologie_scene_2_bg", [](Entity&) { move_hspeed(0); });
        cut_to(door, far_view);
    }

    void play_door() {
        zoom_to(near_view, 0.01);
        prologue_scene_3_show_only();
        // Must come before the next line, which reads the hand's state. It runs in every step of
        // the scene, hence the single variant.
        instance_create_layer_single<prologue_scene_3_hand>(712, 785, "Scene_3_hand");
        const bool door_is_open = the<prologue_scene_3_hand>().state == prologue_scene_3_hand::done;
        // The wait is not called until the door is open, so its five frames count from then. There
        // is no cut here: the view carries on from the width it has, and play_face() widens it.
        if (door_is_open && wait(5, "scene_three_ended")) state = face;
    }

    void play_face() {
        zoom_to(far_view, 0.005);
        prologue_scene_4_show_only();
        // The slider's arrival, and not a fixed time, lets the scene end.
        const bool gap_is_wide = move_go_to_x(-361, 4, "prologue_scene_4_slider");
        set_face(Face::looking);
        if (gap_is_wide && wait(1, "scene_four_ended")) cut_to(mother, far_view);
    }

    void play_mother() {
        if (wait(5, "restart_face")) set_face(Face::still);
        zoom_to(1400, 0.0025);
        prologue_scene_5_show_only();
        move_go_to_x(1415, 3, "prologue_scene_5_slider_right");
        move_go_to_x(-200, 3, "prologue_scene_5_slider_left");
        // This wait and the two below are all called from the scene's first step, so they count
        // together: thorns at 40 frames, the crow at 150, and the end at 250, which is 100 after
        // the crow. The bodies can run in more than one step, so trigger_once() keeps each flash
        // to one.
        if (wait(40, "show_veins")) {
            instance_create_layer_single<prologue_scene_5_vein_1>(567, 500, "Scene_5_vains");
            instance_create_layer_single(741, 400, "Scene_5_vains", "prologue_scene_5_vein_2");
            instance_create_layer_single(772, 350, "Scene_5_vains", "prologue_scene_5_vein_3");
            if (trigger_once("show_veins_effect")) effect_flash_white(4, "Scene_5");
        }
        if (wait(150, "show_crow")) {
            layer_show(crow_layer);
            if (trigger_once("show_crow_effect")) effect_flash_white(5, "Scene_5");
        }
        if (!wait(250, "scene_five_ended")) return;
        set_face(Face::looking);
        with<Face>([](Face& tavi) { tavi.image_index = 0; });
        cut_to(blank, far_view);
    }
};

// Pictures that only the controller moves.
constexpr std::string_view pieces[] = {
    "prologie_scene_2_bg",          "prologue_wheelchair",           "prologue_scene_4_slider",
    "prologue_scene_5_slider_left", "prologue_scene_5_slider_right", "prologue_scene_5_vein_2",
    "prologue_scene_5_vein_3",
};

}  // namespace

void register_prologue(Content& content) {
    content.add<prologue_controller>();
    content.add<level_prologue_music_controller>();
    content.add<prologue_panoramic_bar_top>("spr_prologue_panoramic_bar_top");
    content.add<prologue_panoramic_bar_bottom>("spr_prologue_panoramic_bar_bottom");
    content.add<prologue_hand>("spr_prologue_hand");
    content.add<prologue_scene_3_hand>("spr_prologue_scene_3_hand");
    content.add<prologue_scene_4_face>("spr_prologue_scene_4_face");
    content.add<prologue_scene_5_vein_1>("spr_prologue_scene_5_vein_1");
    // The sprite is named after the kind, so prologue_wheelchair gets spr_prologue_wheelchair. The
    // names must match those that the controller uses, letter for letter.
    for (const std::string_view piece : pieces) content.add_row(piece, fmt::format("spr_{}", piece));
}

}  // namespace vm
