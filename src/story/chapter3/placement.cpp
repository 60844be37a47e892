// Where everything stands on the planet, and the spawners that bring each thing in with its twin.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

// A radius (before the planet's factor), the degrees round from the planet's own angle, and the picture's turn.
struct Spot {
    double radius = 0;
    double degrees = 0;
    double align = 0;
};

enum class Highlight { green, black, off };

struct PlanetRow {
    std::string_view kind;
    std::string_view spawner;  // rows that share one stand together
    std::string_view layer;
    Spot spot;
    Spot icon;  // without one, the icon lies at the planet's centre, far below the screen
    double reach = 260;
    CursorKind cursor = CursorKind::look;
    Highlight highlight = Highlight::green;
    std::string_view after;   // it is there once the level has this flag,
    std::string_view until;   // and no longer once it has this one
    double depth_offset = 0;  // from its layer
    bool twin_waits = false;  // its twin is made after the next row's thing
    std::string_view gone;    // a flag that its spawner sets once the level has `until`

    bool is_due() const {
        return (after.empty() || get_savefile_var(after)) && (until.empty() || !get_savefile_var(until));
    }
};

// clang-format off
constexpr PlanetRow planet_rows[] = {
    {.kind = "3_0_background_stones", .spawner = "3_0_background_stones_parent", .layer = "Stones",
     .spot = {745.5, 38, -60}},

    // The tree.
    {.kind = "3_0_tree", .spawner = "3_0_tree_parent", .layer = "Tree",
     .spot = {426, 0, -75}, .highlight = Highlight::off},
    {.kind = "3_0_tree_rays", .spawner = "3_0_tree_rays_parent", .layer = "Tree_rays", .spot = {457.95, -3, -75}},
    {.kind = "3_0_tree_eyes", .spawner = "3_0_tree_eyes_parent", .layer = "Tree_rays",
     .spot = {497, 0.5, -75}, .highlight = Highlight::off},
    {.kind = "3_0_tree_hole", .spawner = "3_0_tree_eyes_parent", .layer = "Tree_rays",
     .spot = {497.71, 0.75, -75}, .icon = {497.71, 0.75, -90}, .highlight = Highlight::black, .depth_offset = 1},
    {.kind = "3_0_dreamcatcher_right", .spawner = "3_0_dreamcatcher_right_parent", .layer = "Dreamcatchers",
     .spot = {603.5, -24, -97}, .icon = {617.7, -23.8, 245}, .reach = 175, .highlight = Highlight::off},
    {.kind = "3_0_dreamcatcher_middle", .spawner = "3_0_dreamcatcher_middle_parent", .layer = "Dreamcatchers",
     .spot = {518.3, 5.7, -90}, .icon = {518.3, 5.7, -90}, .reach = 150, .highlight = Highlight::off},
    {.kind = "3_0_dreamcatcher_left", .spawner = "3_0_dreamcatcher_left_parent", .layer = "Dreamcatcher_left",
     .spot = {624.8, 23, -88}, .icon = {568, 25.5, -65}, .reach = 150, .highlight = Highlight::black},
    {.kind = "3_0_dreamcatcher_broken", .spawner = "3_0_dreamcatcher_broken_parent", .layer = "Dreamcatcher_left",
     .spot = {518.3, 23, -88}, .icon = {568, 21, -88}, .reach = 150, .highlight = Highlight::black},

    // To its left: the creature at its branch, the stone and the well.
    {.kind = "3_0_branch", .spawner = "3_0_branch_parent", .layer = "Branch",
     .spot = {482.8, 19, -56}, .icon = {461.5, 21, -56}, .reach = 225, .cursor = CursorKind::take,
     .until = "branch_taken", .twin_waits = true},
    {.kind = "3_0_branch_front", .spawner = "3_0_branch_parent", .layer = "Branch_front",
     .spot = {482.8, 19, -56}, .reach = 225, .cursor = CursorKind::take, .until = "branch_taken"},
    {.kind = "3_0_creature", .spawner = "3_0_creature_parent", .layer = "Creature",
     .spot = {426, 22, -65}, .until = "creature_hidden_in_tree"},
    {.kind = "3_0_mystic_stone", .spawner = "3_0_mystic_stone_parent", .layer = "Mystic_stone",
     .spot = {426, 30, -60}, .icon = {486.35, 30, -60}, .cursor = CursorKind::use},
    {.kind = "3_0_well_bottom", .spawner = "3_0_well_parent", .layer = "Well_front",
     .spot = {418.9, 60, -30}, .highlight = Highlight::off},
    {.kind = "3_0_well", .spawner = "3_0_well_parent", .layer = "Well_back",
     .spot = {418.9, 60, -30}, .icon = {504.1, 60.2, -30}, .cursor = CursorKind::use},
    {.kind = "3_0_well_glow", .spawner = "3_0_well_parent", .layer = "Well_glow",
     .spot = {418.9, 60, -30}, .highlight = Highlight::off, .until = "star_taken"},
    {.kind = "3_0_water_pump", .spawner = "3_0_water_pump_parent", .layer = "Well_pump",
     .spot = {395.47, 65.2, -28}, .icon = {493.45, 66.3, -27}},
    {.kind = "3_0_water_pump_lever", .spawner = "3_0_water_pump_lever_parent", .layer = "Pump_lever",
     .spot = {509.07, 65.7, -28}, .after = "water_pump_fixed"},
    {.kind = "3_0_raven", .spawner = "3_0_raven_parent", .layer = "Raven",
     .spot = {600.66, 58.9, -30}, .icon = {582.2, 57.5, -30}, .until = "raven_fly_started",
     // A raven that was still in the air when she left is far away by now.
     .gone = "raven_gone"},
    {.kind = "3_0_grape", .spawner = "3_0_grape_parent", .layer = "Grape",
     .spot = {560.9, 59.7, -30}, .icon = {564.45, 59.7, -30}, .cursor = CursorKind::take, .highlight = Highlight::black,
     .after = "raven_fly_started", .until = "grape_taken"},

    // To its right: the bench, the seedling and the bush.
    {.kind = "3_0_bench", .spawner = "3_0_bench_parent", .layer = "Bench",
     .spot = {418.9, -25, -115}, .highlight = Highlight::off},
    {.kind = "3_0_oniromanta", .spawner = "3_0_oniromanta_parent", .layer = "Onieromanta",
     .spot = {411.8, -26, -115}, .icon = {497, -24, 245}, .highlight = Highlight::off},
    {.kind = "3_0_pump_lever", .spawner = "3_0_pump_lever_parent", .layer = "Pump_lever",
     .spot = {418.9, -27, -110}, .icon = {443.75, -26.5, 245}, .cursor = CursorKind::take,
     .highlight = Highlight::black, .until = "missing_water_pump_element_taken"},
    {.kind = "3_0_seedling", .spawner = "3_0_seedling_parent", .layer = "Seedling",
     .spot = {411.8, -70, -180}, .icon = {426, -69.6, 205}, .reach = 200, .highlight = Highlight::black},
    {.kind = "3_0_vine", .spawner = "3_0_vine_parent", .layer = "Vine",
     .spot = {433.1, -69, -165}, .icon = {468.6, -69.6, 205}, .cursor = CursorKind::take,
     .after = "grape_used_on_seeding", .until = "vine_taken"},
    {.kind = "3_0_bush", .spawner = "3_0_bush_parent", .layer = "Bush",
     .spot = {426, -90, -185}, .icon = {475.7, -90, 180}, .reach = 150, .cursor = CursorKind::go},
};
// clang-format on

// Makes those of its things that are due, and goes when there are none.
struct Spawner : Entity {
    void create() override {
        for (const PlanetRow& row : planet_rows) {
            if (row.spawner == kind() && !row.gone.empty() && get_savefile_var(row.until)) savefile_set(row.gone, 1);
        }

        bool spawned = false;
        std::vector<globe_object_parent*> without_twin;
        for (const PlanetRow& row : planet_rows) {
            if (row.spawner != kind() || !row.is_due()) continue;
            spawned = true;
            without_twin.push_back(&make(row));
            if (row.twin_waits) continue;
            for (const auto* thing : without_twin) room_3_0_create_globe_duplicate(*thing, thing->kind());
            without_twin.clear();
        }
        if (!spawned) destroy();
    }

    // It takes its place at once, or one that comes after the steps would be drawn in the corner of the screen.
    static globe_object_parent& make(const PlanetRow& row) {
        const LayerOrDepth where =
            row.depth_offset == 0 ? LayerOrDepth(row.layer) : layer_named(row.layer).depth + row.depth_offset;
        auto& thing = static_cast<globe_object_parent&>(instance_create(off_stage, off_stage, where, row.kind));
        thing.take_place();
        return thing;
    }
};

}  // namespace

void PlacedThing::create() {
    PlanetThing::create();
    const auto row = std::ranges::find(planet_rows, kind(), &PlanetRow::kind);
    if (row == std::end(planet_rows)) fatal("\"{}\" has no place on the planet.", kind());

    pos_globe_x = pos_globe_y = row->spot.radius;
    pos_on_globe = row->spot.degrees;
    image_angle_align = row->spot.align;
    mobile_pos_globe_x_icon_set(row->icon.radius);
    mobile_pos_globe_y_icon_set(row->icon.radius);
    mobile_pos_on_globe_icon_set(row->icon.degrees);
    mobile_image_angle_align_icon_set(row->icon.align);
    interact_distance = row->reach;
    cursor_to_use = row->cursor;
    highlight_enabled = row->highlight != Highlight::off;
    highlight_black_mode = row->highlight == Highlight::black;
}

void PlacedThing::rise(double amount) { pos_globe_x = pos_globe_y = pos_globe_x + sign(pos_globe_x) * amount; }

void room_3_0_create_globe_duplicate(const globe_object_parent& thing, std::string_view kind) {
    auto& twin = static_cast<globe_object_parent&>(create_instance_at_depth(off_stage, off_stage, thing.depth, kind));
    twin.pos_globe_x = -thing.pos_globe_x;
    twin.pos_globe_y = -thing.pos_globe_y;
    twin.image_angle_align = thing.image_angle_align + 180;
    twin.take_place();
}

void spawn_on_planet(std::string_view spawner, std::string_view layer) {
    instance_create(off_stage, off_stage, layer, spawner);
}

void register_spawners(Content& content) {
    std::string_view previous;
    for (const PlanetRow& row : planet_rows) {
        if (row.spawner != previous) content.add_row<Spawner>(row.spawner);
        previous = row.spawner;
    }
}

}  // namespace vm
