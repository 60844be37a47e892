// The planets that rise in the window once the rings stand right. Each spirals out as a white shape, which then fades
// from over its coloured twin, while a blur swells and settles.

#include "story/chapter1/planets.h"

namespace vm {
namespace {

// One planet's part in the show. The path belongs to the white shape alone; the twin has no
// movement of its own and copies the white one.
struct PlanetRow {
    std::string_view white;
    std::string_view twin;
    std::string_view path;
    Point end;
    Color light;                                            // that the planet rises in
    // Left empty, the twin is drawn without the colour shader.
    std::optional<std::array<double, 3>> intensities = {};  // of red, green and blue
};

// Used as an index into planets[], so the two orders must agree: saturn is 3, the fourth row.
enum PlanetIndex { earth, mars, rock, saturn };

constexpr PlanetRow planets[] = {
    {"1_0_2_white_planet_earth",
     "1_0_2_earth_like_planet",
     "pth_1_0_2_planet_one_path",
     {1076, 494},
     {190, 240, 255},
     {{1, 1, 1}}},
    {"1_0_2_white_planet_mars",
     "1_0_2_mars_like_planet",
     "pth_1_0_2_planet_two_path",
     {1004, 268},
     {255, 196, 170},
     {{1.4, 1.1, 1.1}}},
    {"1_0_2_white_planet_rock", "1_0_2_rock_like_planet", "pth_1_0_2_planet_three_path", {368, 252}, {226, 210, 255}},
    {"1_0_2_white_planet_saturn",
     "1_0_2_saturn_like_planet",
     "pth_1_0_2_planet_four_path",
     {268, 494},
     {255, 230, 170}},
};

constexpr std::string_view saturn_ring = "1_0_2_saturn_like_planet_ring";
constexpr std::string_view blur_centre = "1_0_2_blur_effect_pixel";

// Leads its twin for the whole visit. It must live on after it has faded out, since the twin still
// reads its place and scale.
struct WhitePlanet : Entity {
    explicit WhitePlanet(PlanetIndex which) : index(which) {}

    void create() override {
        hold_frame(0);
        image_blend = planets[index].light;
        path_start(planets[index].path, 0.2);
        // The position doubles as the scale: nothing at the start of the path, half size at 0.5,
        // full size at 1.
        set_scale(path_position);
    }

    void step() override {
        path_speed += 0.1;
        set_scale(path_position);
        if (!greater(path_position, 0.9)) return;
        // From an alpha of 1, steps of 0.005 take 200 steps to fade out. The ring's steps of 0.01
        // take 100, so it is fully there when the white Saturn is half gone.
        image_alpha_out(0.005);
        if (index == saturn) image_alpha_in(0.01, saturn_ring);
    }

    PlanetIndex index;
};

struct ColouredPlanet : Entity {
    explicit ColouredPlanet(PlanetIndex which) : row(planets[which]) {}

    // Takes place and scale at once, so the white planet must exist before its twin is made.
    void create() override { step(); }

    void step() override {
        const Entity& white = the(row.white);
        move_to(white.position());
        image_xscale = white.image_xscale;
        image_yscale = white.image_yscale;
    }

    void draw() override {
        if (row.intensities) {
            const auto [red, green, blue] = *row.intensities;
            shader_set("shd_color_up");
            shader_uniform("red_color_intensiveness", {red});
            shader_uniform("green_color_intensiveness", {green});
            shader_uniform("blue_color_intensiveness", {blue});
        }
        // The white one has moved on since the step.
        const Entity& white = the(row.white);
        draw_sprite(*sprite(), 0, white.x, white.y, look());
        shader_reset();
    }

    const PlanetRow& row;
};

// Follows the white Saturn as the twin does, but starts unseen; WhitePlanet::step() raises its
// alpha.
struct SaturnRing : ColouredPlanet {
    SaturnRing() : ColouredPlanet(saturn) {}

    void create() override {
        ColouredPlanet::create();
        image_alpha = 0;
    }
};

// The blur's centre, whose travel times the show.
struct room_1_0_2_blur_effect_pixel : Kind<"1_0_2_blur_effect_pixel"> {
    void create() override { path_start("path1_0_2_blur_path", 0.2); }

    void step() override {
        auto& blur = the<room_1_0_2_planets_radial_blur>();
        path_speed += 0.15;
        if (less(path_position, 0.7)) {
            // Swells by 0.0005 a step and settles twice as fast. From 0.01, 100 steps up give
            // 0.06, and 60 steps down bring it back to 0.
            blur.var_radial_blur_offset += 0.0005;
        } else if (greater(blur.var_radial_blur_offset, 0)) {
            blur.var_radial_blur_offset -= 0.001;
        } else if (!get_savefile_var("planets_cutscene_done")) {
            // Reached when the blur has settled, and it ends the show: the player gets the GUI and
            // the window back. The saved flag keeps this from running again in later steps and
            // visits.
            savefile_set("planets_cutscene_done", 1);
            // Clears the small remainder that the repeated subtraction may leave.
            blur.var_radial_blur_offset = 0;
            enable_gui();
            instance_create_layer_single(684, 387, "Interactions", "1_0_2_window_mask");
        }
        // Ten steps from 1 to 1.1. Nothing here lowers it again, so the room stays brighter.
        if (less(blur.var_radial_brightness, 1.1)) blur.var_radial_brightness += 0.01;
    }
};

Entity& create_at_path_end(Point end, std::string_view layer, std::string_view kind) {
    Entity& traveller = instance_create(end.x, end.y, layer, kind);
    // Has to follow instance_create(), since the kind's create() starts the path from its
    // beginning.
    traveller.path_position = 1;
    traveller.move_to(end);
    return traveller;
}

}  // namespace

void room_1_0_2_planets_radial_blur::create() {
    var_resolution_x = room_view().width();
    var_resolution_y = room_view().height();
}

// Tuning keys, for a developer who is setting the show's strength.
void room_1_0_2_planets_radial_blur::step() {
    if (!globals().g_development_mode) return;
    // Two keys of a pair held together cancel out.
    var_radial_blur_offset += 0.01 * (key_held(Key{'Q'}) - key_held(Key{'A'}));
    var_radial_brightness += 0.01 * (key_held(Key{'W'}) - key_held(Key{'S'}));
}

// The room is drawn again in its brightness, which is all that is left once the show is over. While the blur is on, it
// is built at half size in two passes and laid over that: smooth at every strength, and cheaper than one pass of many
// samples at full size.
void room_1_0_2_planets_radial_blur::draw_gui() {
    var_time_var += 0.04;
    // This is the blur's centre, not the pointer. It must exist whenever this draws, so both
    // functions that make this object make the centre too.
    var_mouse_pos_x = the(blur_centre).x;
    var_mouse_pos_y = the(blur_centre).y;
    // Taken before anything is drawn here, as both the brightened picture and the first blur pass
    // are made from it.
    const Surface room = screen_surface();
    shader_set("shd_color_up");
    shader_uniform("red_color_intensiveness", {var_radial_brightness});
    shader_uniform("green_color_intensiveness", {var_radial_brightness});
    shader_uniform("blue_color_intensiveness", {var_radial_brightness});
    draw_surface(room, 0, 0);
    shader_reset();
    // Once the show has settled, each frame ends here. The absolute value lets through a negative
    // offset, which the tuning keys can reach.
    if (std::abs(var_radial_blur_offset) <= 0.0001) return;

    const Point half{room.width / 2, room.height / 2};
    // The surfaces are kept from frame to frame, and made anew only if they are gone or the size
    // has changed.
    for (Surface* step : {&gathered, &filled_in}) {
        if (!*step || step->width != half.x || step->height != half.y) *step = surface_create(half.x, half.y);
    }
    // Each pass must replace what its surface holds from the frame before, not mix with it.
    set_blend(Blend::off);
    draw_into(gathered, [&] { blur_pass(room, 1, 0.5); });
    draw_into(filled_in, [&] { blur_pass(gathered, 2, 1); });
    set_blend(Blend::normal);
    // Undoes the first pass's 0.5: a room 1366 wide is blurred at 683 and laid over at 1366 again.
    draw_surface(filled_in, 0, 0, {.xscale = 2, .yscale = 2});
}

void room_1_0_2_planets_radial_blur::blur_pass(const Surface& picture, int pass, double scale) const {
    shader_set("shd_radial_blur");
    shader_uniform("time", {var_time_var});
    shader_uniform("mouse_pos", {var_mouse_pos_x, var_mouse_pos_y});
    shader_uniform("resolution", {var_resolution_x, var_resolution_y});
    shader_uniform("radial_blur_offset", {var_radial_blur_offset});
    shader_uniform("radial_brightness", {var_radial_brightness});
    shader_uniform("blur_pass", {static_cast<double>(pass)});
    draw_surface(picture, 0, 0, {.xscale = scale, .yscale = scale});
    shader_reset();
}

// The white planets come before their twins and the ring, which take their places from them.
void room_1_0_2_play_planets_animation() {
    instance_create<room_1_0_2_planets_radial_blur>(off_stage, off_stage, "Globals");
    for (const std::string_view kind : {planets[mars].white, planets[earth].white, planets[rock].white,
                                        planets[saturn].white, blur_centre, saturn_ring}) {
        instance_create(off_stage, off_stage, "Planets_top", kind);
    }
    for (const PlanetRow& planet : planets) instance_create(off_stage, off_stage, "Planets_bottom", planet.twin);
}

void create_risen_planets() {
    // At position 1 the centre is past 0.7, so its step skips the swelling and goes straight to
    // settling.
    create_at_path_end({960, 352}, "Globals", blur_centre);
    instance_create<room_1_0_2_planets_radial_blur>(off_stage, off_stage, "Globals");
    // The white ones are made here too, unseen, because the twins and the ring look them up. Their
    // next step sets the scale from position 1.
    for (const PlanetRow& planet : planets) create_at_path_end(planet.end, "Planets_top", planet.white).image_alpha = 0;
    for (const PlanetRow& planet : planets) instance_create(planet.end.x, planet.end.y, "Planets_bottom", planet.twin);
    instance_create(planets[saturn].end.x, planets[saturn].end.y, "Planets_top", saturn_ring);
}

void register_planets(Content& content) {
    for (const PlanetIndex index : {earth, mars, rock, saturn}) {
        const PlanetRow& planet = planets[index];
        content.add_row<WhitePlanet>(planet.white, "spr_1_0_2_white_planet", index);
        // The twin's kind also names its sprite: 1_0_2_mars_like_planet is drawn with
        // spr_1_0_2_mars_like_planet.
        content.add_row<ColouredPlanet>(planet.twin, fmt::format("spr_{}", planet.twin), index);
    }
    content.add_row<SaturnRing>(saturn_ring, "spr_1_0_2_saturn_like_planet_ring");
    content.add<room_1_0_2_planets_radial_blur>();
    content.add<room_1_0_2_blur_effect_pixel>();
}

}  // namespace vm
