/*
 * Moves, turns and mirrors the caller or a target, partly by setting speeds and partly by writing
 * position, angle or scale directly. Travel to a place goes through go_to(), and the start and end
 * events go through detect(). What must be remembered between calls is attached to the entity: the
 * first height of a bobbing one, its own gravity, and the speeds that the detectors last saw.
 */
#include "runtime/operations/movement.h"

#include <utility>

#include "platform/engine.h"
#include "runtime/hooks.h"

namespace vm {
namespace {

constexpr double default_turn_step = 4;
constexpr int static_run_state = 11;  // Tavi's, while she runs on the spot

struct Bobbing {
    // Empty until the first call, so that a height of 0 can be a real base.
    std::optional<double> base_y;
};

// The horizontal speed that each detector saw on its last call.
struct EdgeDetectors {
    // One memory for each detector. If they shared one, the first to be called would use up the
    // change before the others saw it.
    std::optional<double> right_start, right_end, left_start, left_end;
};

// Gives the value unchanged once it equals the goal. From 0 toward 5 by 2 it goes 2, 4, 6, 4 and
// keeps swinging around 5.
double stepped_toward(double value, double wanted, double step) { return value + sign(wanted - value) * step; }

// `place_for` gives each mover's destination. The first mover decides whether all have arrived.
template <class PlaceFor>
bool go_to(const Target& target, double speed, PlaceFor place_for) {
    const Entity* leader = target.first();
    if (!leader) return false;

    // Decided once, before anyone moves. At speed 4, a leader 3 px away has arrived. The others
    // then jump to their own places however far off they are, and until then they keep moving even
    // if they are nearer.
    const bool arrived = at_most(point_distance(leader->position(), place_for(*leader)), speed);
    target.each([&](Entity& mover) {
        if (!arrived) return mover.move_towards_point(place_for(mover), speed);
        // Without this the mover would keep its speed and leave the place again.
        mover.set_speed(0);
        mover.move_to(place_for(mover));
    });
    return arrived;
}

double turn_step(double step) { return step == 0 ? default_turn_step : step; }

enum class Edge { start, end };

// `way` is 1 for right and -1 for left.
bool detect(std::optional<double> EdgeDetectors::*detector, double way, Edge edge, std::string_view name) {
    const double now = self().hspeed();
    // Stores the new speed and takes out the old one. On the first call there is none, so the
    // present speed stands in and nothing is detected, even if the caller is already moving.
    const double before = std::exchange(self().attached<EdgeDetectors>().*detector, now).value_or(now);
    const bool moves = sign(now) == way;
    const bool moved = sign(before) == way;

    // For speeds 0, 3, 3, 0 on successive calls, the right start is true on the second and the
    // right end on the fourth. A turn from 3 to -3 is both a right end and a left start.
    const bool detected = edge == Edge::start ? moves && !moved : moved && !moves;
    if (detected) debug_log("{} = true", name);
    return detected;
}

}  // namespace

void instance_set_x(double x, const Target& target) {
    target.each([x](Entity& entity) { entity.x = x; });
}

void instance_set_y(double y) { self().y = y; }

double instance_get_x(const Target& target) { return target.require().x; }

double instance_get_y(const Target& target) { return target.require().y; }

void follow_object_location(const Target& leader) {
    if (const Entity* entity = leader.first()) self().move_to(entity->position());
}

void move_hspeed(double speed) { self().set_hspeed(speed); }
void move_vspeed(double speed) { self().set_vspeed(speed); }
void move_set_speed(double speed) { self().set_speed(speed); }
void instance_set_direction(double direction) { self().set_direction(direction); }
void instance_stop() { self().set_speed(0); }

void move_hspeed_acc(double wanted, double step) { move_hspeed(stepped_toward(self().hspeed(), wanted, step)); }
void move_vspeed_acc(double wanted, double step) { move_vspeed(stepped_toward(self().vspeed(), wanted, step)); }
void move_speed_acc(double wanted, double step) { move_set_speed(stepped_toward(self().speed(), wanted, step)); }

void move_set_gravity(double gravity) {
    std::optional<double>& grav = self().attached<Gravity>().grav;
    // A value already present wins: after a first call with 0.5, a call with 2 still adds 0.5.
    if (!grav) grav = gravity;
    move_vspeed(self().vspeed() + *grav);
}

void move_fall_down(double gravity, double max_speed) {
    // The limit is tested before adding, so the last addition may pass it: 9.5 with gravity 1 and
    // a limit of 10 gives 10.5. A faster fall is not slowed.
    if (less(self().vspeed(), max_speed)) move_vspeed(self().vspeed() + gravity);
}

bool move_go_to_x(double x, double speed, const Target& target) {
    // Each mover keeps its own y, so only the horizontal distance counts.
    return go_to(target, speed, [x](const Entity& mover) { return Point{x, mover.y}; });
}

bool move_go_to_y(double y, double speed) {
    return go_to({}, speed, [y](const Entity& mover) { return Point{mover.x, y}; });
}

bool move_go_to_cords(double x, double y, double speed, const Target& target) {
    return go_to(target, speed, [x, y](const Entity&) { return Point{x, y}; });
}

void move_float_up_down_rand(double range, double max_speed, double step, double random_extra) {
    std::optional<double>& base_y = self().attached<Bobbing>().base_y;
    if (!base_y) {
        base_y = self().y;
        // Using max_speed as the step takes a resting caller to full downward speed at once.
        move_vspeed_acc(max_speed, max_speed);
    }

    const double top = *base_y + random_real(random_extra);
    // y grows downward. With a base of 100, a range of 20 and an extra of 5, the top lies from 100
    // to 105 and the bottom from 120 to 125. Both are drawn anew on each call.
    const double bottom = *base_y + range + random_real(random_extra);
    if (at_least(self().y, bottom)) {
        // Past an end the speed changes by `step` per call, so the caller slows before it turns.
        // Between the ends its speed is left alone.
        move_vspeed_acc(-max_speed, step);
    } else if (at_most(self().y, top)) {
        move_vspeed_acc(max_speed, step);
    }
}

void move_with_player_static_run() {
    const Entity* mark = instance_first(play_kind::static_run_mark);
    const Entity* tavi = instance_first(play_kind::player);
    if (!mark || !tavi || tavi->state != static_run_state) return;

    const auto* walker = dynamic_cast<const Walker*>(tavi);
    if (!walker) fatal("\"{}\" is not a walker", tavi->kind());
    // A mark to the right of the player moves the caller left; otherwise it moves right. Writing x
    // directly leaves its own speed as it was.
    self().x += greater(mark->x, tavi->x) ? -walker->player_speed : walker->player_speed;
}

void move_rotate_counter_clockwise(double degrees) { self().image_angle += degrees; }

bool move_rotate_to_angle_clockwise(double angle, double step) {
    // Angles are compared as plain numbers, without wrapping at 360. From 88 to 90 by 4, the first
    // call turns to 92 and gives false, and the second gives true. The angle is not brought back
    // to 90.
    if (at_least(self().image_angle, angle)) return true;
    self().image_angle += turn_step(step);
    return false;
}

bool move_rotate_to_angle_counter_clockwise(double angle, double step) {
    if (at_most(self().image_angle, angle)) return true;
    self().image_angle -= turn_step(step);
    return false;
}

// Taking the absolute value first makes repeated calls harmless: -2 becomes 2 and stays 2.
void move_look_right() { self().image_xscale = std::abs(self().image_xscale); }

void move_look_left() { self().image_xscale = -std::abs(self().image_xscale); }

void instance_orientation_flip(const Target& target) {
    const Entity* first = target.first();
    // The first entity decides for the whole target. The size is not kept: a scale of 2 becomes
    // -1, and a second call then changes nothing.
    if (first && greater(first->image_xscale, 0)) target.each([](Entity& entity) { entity.image_xscale = -1; });
}

void instance_orientation_default(const Target& target) {
    target.each([](Entity& entity) { entity.image_xscale = 1; });
}

bool move_right_at_x_event(double x) { return at_least(self().x, x); }
bool move_moving_right_check() { return greater(self().hspeed(), 0); }
bool move_moving_left_check() { return less(self().hspeed(), 0); }

// __func__ is written out in each detector, and not inside detect(), so that the log names the
// event that fired.
bool move_moving_right_start_event() { return detect(&EdgeDetectors::right_start, 1, Edge::start, __func__); }
bool move_moving_right_end_event() { return detect(&EdgeDetectors::right_end, 1, Edge::end, __func__); }
bool move_moving_left_start_event() { return detect(&EdgeDetectors::left_start, -1, Edge::start, __func__); }
bool move_moving_left_end_event() { return detect(&EdgeDetectors::left_end, -1, Edge::end, __func__); }

}  // namespace vm
