#pragma once

// Chapter 2 is one long room: the street with its bridge, stars and reels, a lift, and the Moon's roofs above.

#include "story/thing.h"

namespace vm {

// The riddles' shares of register_chapter2().
void register_street(Content& content);
void register_stars(Content& content);
void register_reels(Content& content);
void register_lift(Content& content);
void register_tears(Content& content);
void register_haze(Content& content);
void register_moon(Content& content);

// The town slides as she walks. This is where the place that the map has at that x is now.
inline double on_roofs(double map_x) { return map_x + the<parallaxa>().middleground_offset; }

// For a sequence. A conversation that is still open keeps the bar away, and brings it back itself.
void take_controls();
void give_controls_back();

// Sends her there without showing a mark.
void walk_unmarked(double x, double y);

// The haze drifts in front of all else in the room, and must not hide an icon.
inline constexpr double in_front_of_haze = -10;

inline constexpr int wheel_count = 4;
int balanced_wheels();
// For the step of whatever hangs on a rope: moves it toward that y, and gives true once it rests there.
bool wind_to(Entity& load, double y);

struct level_2_0_controller : Kind<"level_2_0_controller"> {
    bool rating_shown = false;
    bool talk_to_moon_cutscene_started = false;

    void create() override;
    void alarm(int number) override;
    void step() override;
};

// The first time she passes the chimney, she is walked up to the Moon and he speaks.
void room_2_0_first_conversation_with_moon_logic(level_2_0_controller& room);

class room_2_0_moon : public Kind<"2_0_moon", middle_parent_parallaxa> {
public:
    // His story, in its order.
    int haze_count = 0;
    bool haze_started = false;
    bool move_moon_to_lower_pos = false;
    bool spoken_to_tavi_after_fix = false;
    bool move_moon_to_lower_pos_2 = false;
    bool right_second_pos = false;
    bool outside_the_room = false;

    void create() override;
    void alarm(int number) override;
    void key_pressed(Key key) override;
    void step() override;
    void end_step() override;

    // From the haze that heals him until he has sunk, and from his second descent on.
    bool leads_the_scene() const;

private:
    void heal();
    void leave();
    void come_down_for_tavi();
    void invite_tavi();
    void take_off();
};

}  // namespace vm
