/*
 * Changes the game's table of kinds, then builds a walking room, a close-up or a planet from
 * strings of objects. Each builder goes through enter(), which writes the room, starts the game in
 * it and waits for the controls. The table is changed in the constructor, before any game starts.
 */
#include "support/small_rooms.h"

namespace vm {
namespace {

constexpr Point planet_centre{683, 1200};
// Its icon stands above it, clear of it.
constexpr Point thing_radius{356, 356};
constexpr double icon_radius = 426;
// Counted from the horizontal on the right, where the top is 90: hence 40 degrees from the top.
constexpr double thing_degrees = 50;

// Being a test_thing, it is found by thing() and by a script's `test_thing` alike.
struct PlanetThingOfTest : test_thing {
    void create() override {
        test_thing::create();
        interact_distance = 100;
        pos_globe_x_icon = pos_globe_y_icon = icon_radius;
        pos_on_globe_icon = thing_degrees;
    }

    void step() override {
        // Placed before the base's step, which then works from this frame's place.
        place_on_planet(*this, thing_radius, thing_degrees, 0);
        test_thing::step();
    }
};

}  // namespace

void test_thing::create() {
    parent_item::create();
    set_sprite("spr_go_back_icon");  // a disc of radius 50
}

void test_thing::left_pressed() {
    if (can_player_interact()) {
        // Noted first, so that neither on_click nor the parent's handler can change which item is
        // recorded.
        clicks.push_back(selected_item());
        on_click();
    }
    parent_item::left_pressed();
}

SmallRooms::SmallRooms() {
    // Two of these controllers bear the names of rooms built below. The planet's kind goes too, so
    // that the bare row added next can take its place.
    std::erase_if(content.kinds, [](const auto& kind) {
        return kind.first.ends_with("_music_controller") || kind.first == "level_3_0_controller" ||
               kind.first == "level_1_0_1_controller" || kind.first == planet_kind;
    });
    content.add_row(planet_kind);
    content.add<test_thing>();
    content.add_row<PlanetThingOfTest>("test_planet_thing");
}

void SmallRooms::enter(TestRoom room, std::string_view start_words) {
    room.objects += point("object_manager", 0, 0);
    room.creation_code = "at_each_room_start";
    add_room(room);
    play(fmt::format("start {} {}\nuntil free\nframes 10", room.name, start_words));
}

void SmallRooms::walking_room(std::string_view body, const std::string& objects, std::string_view start_words,
                              int level) {
    // The room is wider than the screen, so the view has to follow her.
    enter({.name = fmt::format("level_{}_9", level),
           .objects = area("wall_parent", {0, floor_y, 2400, 768}) + point(body, 300, floor_y) + objects,
           .width = 2400,
           .follow = "player_parent"},
          start_words);
}

void SmallRooms::close_up_room(const std::string& objects, std::string_view start_words) {
    enter({.name = "level_1_0_1", .objects = objects}, start_words);
}

void SmallRooms::planet_room(std::string_view start_words) {
    // The thing may start at 0, 0, since its step places it. She stands on the wall's top edge,
    // 550 above the planet's centre.
    enter({.name = "level_3_0",
           .objects = point(planet_kind, planet_centre.x, planet_centre.y) + point("test_planet_thing", 0, 0) +
                      area("wall_parent", {600, 650, 766, 768}) + point(girl, 683, 650)},
          start_words);
    // The planet's own room does this once she has landed.
    destroy_instance<normal_movement_mouse_controller>();
}

}  // namespace vm
