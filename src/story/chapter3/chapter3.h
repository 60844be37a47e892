#pragma once

// The Oneiromancer's planet. Tavi stands on top of it while it turns under her, and every thing on it has a twin on
// the far side, so each half-turn brings the same scenery round again.

#include "story/thing.h"

namespace vm {

// The rooms' and the puzzles' shares of register_chapter3().
void register_planet(Content& content);
void register_spawners(Content& content);
void register_tree(Content& content);
void register_creature(Content& content);
void register_well(Content& content);
void register_vine(Content& content);
void register_mystic_stone(Content& content);
void register_oneiromancer(Content& content);
void register_fish_riddle(Content& content);
void register_well_scenes(Content& content);
void register_pledge(Content& content);

// A thing that takes its place, reach and icon from its kind's row of the planet's table.
struct PlacedThing : PlanetThing {
    void create() override;

    // Moves it away from the planet's centre, or toward it, whichever side it is on.
    void rise(double amount);
};

// Adds a kind whose sprite is named after it.
template <class T>
void add_with_sprite(Content& content) {
    content.add<T>(fmt::format("spr_{}", T::kind_name));
}

// Makes the thing's twin, at the opposite point of the planet.
void room_3_0_create_globe_duplicate(const globe_object_parent& thing, std::string_view kind);
// Brings a thing and its twin in, by making its spawner.
void spawn_on_planet(std::string_view spawner, std::string_view layer);

// 0, 1 or 2, changing with each half-turn; none outside the planet's room.
std::optional<int> room_3_0_get_planet_state();
inline constexpr int after_raven_alarm = 2;  // of "level_3_0_controller"
// Saves the level with the planet's angle, so that she comes back to the spot that she left.
void leave_planet_for(std::string_view room);

// Sets the level's flag, and saves it together with what she now carries.
void save_flag(std::string_view flag);
// Takes the GUI and the cursor away for a sequence that ends with enable_gui().
void hold_player();

// Scripts that no thing of this episode calls.
void room_3_0_dreamcatcher_missing_click();
void room_3_0_arrowhead_click();
void room_3_0_feathers_click();

// Whether a thing has touched Tavi, as thing.attached<GlobeIconMask>().
struct GlobeIconMask {
    bool collision = false;
};
// For the step of a thing of the mask kind. Gives the icon when it has just made one.
Entity* room_3_0_show_globe_interaction_icon(std::string_view mask_kind, std::string_view icon_kind,
                                             std::string_view layer);

}  // namespace vm
