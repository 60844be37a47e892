// The prologue: five wordless scenes, in which Tavi wheels down the hall and sees the thorns round her mother.

#include "play/play.h"
#include "story/story.h"

namespace vm {
namespace {

struct SceneLayer {
    int scene;
    std::string_view name;
    bool comes_later = false;  // hidden with its scene, but not shown with it
};

constexpr SceneLayer scene_layers[] = {
    {1, "Scene_1"},       {2, "Scene_2_bg"}, {2, "Scene_2_chair"},      {2, "Scene_2_wheelchair"},
    {2, "Scene_2_hand"},  {3, "Scene_3_bg"}, {3, "Scene_3_hand"},       {4, "Scene_4_face"},
    {4, "Scene_4_doors"}, {5, "Scene_5_bg"}, {5, "Scene_5_crow", true}, {5, "Scene_5_vains"},
    {5, "Scene_5_doors"},
};
constexpr int scene_count = 5;

void prologue_scene_show(int scene) {
    for (const SceneLayer& layer : scene_layers) {
        if (layer.scene == scene && !layer.comes_later) layer_show(layer.name);
    }
}

void prologue_scene_hide(int scene) {
    for (const SceneLayer& layer : scene_layers) {
        if (layer.scene == scene) layer_hide(layer.name);
    }
}

void prologue_scene_show_only(int shown) {
    for (int scene = 1; scene <= scene_count; ++scene) {
        scene == shown ? prologue_scene_show(scene) : prologue_scene_hide(scene);
    }
}

void prologue_hide_all() {
    for (int scene = 1; scene <= scene_count; ++scene) prologue_scene_hide(scene);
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

class prologue_controller : public Kind<"prologue_controller"> {
public:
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
    static constexpr double near_view = 1366;
    static constexpr double far_view = 1565;

    static void show(int scene, double view_width, double zoom_speed) {
        set_camera_zoom_speed(zoom_speed);
        camera_zoom(view_width);
        prologue_scene_show_only(scene);
    }

    static void set_face(Face::State wanted) {
        with<Face>([=](Face& tavi) { tavi.state = wanted; });
    }

    void cut_to(State next, double view_width) {
        camera_zoom_force(view_width);
        state = next;
    }

    void play_house() {
        show(1, near_view, 0.004);
        if (wait(173, "scene_one_ended")) cut_to(hall, near_view);
    }

    void play_hall() {
        show(2, near_view, 0.005);
        with("prologie_scene_2_bg", [](Entity&) { move_hspeed(9); });
        with("prologue_wheelchair", [](Entity&) { move_rotate_counter_clockwise(1.5); });
        if (!wait(100, "scene_two_ended")) return;
        with("prologie_scene_2_bg", [](Entity&) { move_hspeed(0); });
        cut_to(door, far_view);
    }

    void play_door() {
        show(3, near_view, 0.01);
        instance_create_layer_single<prologue_scene_3_hand>(712, 785, "Scene_3_hand");
        const bool door_is_open = the<prologue_scene_3_hand>().state == prologue_scene_3_hand::done;
        if (door_is_open && wait(5, "scene_three_ended")) state = face;
    }

    void play_face() {
        show(4, far_view, 0.005);
        const bool gap_is_wide = move_go_to_x(-361, 4, "prologue_scene_4_slider");
        set_face(Face::looking);
        if (gap_is_wide && wait(1, "scene_four_ended")) cut_to(mother, far_view);
    }

    void play_mother() {
        if (wait(5, "restart_face")) set_face(Face::still);
        show(5, 1400, 0.0025);
        move_go_to_x(1415, 3, "prologue_scene_5_slider_right");
        move_go_to_x(-200, 3, "prologue_scene_5_slider_left");
        if (wait(40, "show_veins")) {
            instance_create_layer_single<prologue_scene_5_vein_1>(567, 500, "Scene_5_vains");
            instance_create_layer_single(741, 400, "Scene_5_vains", "prologue_scene_5_vein_2");
            instance_create_layer_single(772, 350, "Scene_5_vains", "prologue_scene_5_vein_3");
            if (trigger_once("show_veins_effect")) effect_flash_white(4, "Scene_5");
        }
        if (wait(150, "show_crow")) {
            layer_show("Scene_5_crow");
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
    for (const std::string_view piece : pieces) content.add_row(piece, fmt::format("spr_{}", piece));
}

}  // namespace vm
