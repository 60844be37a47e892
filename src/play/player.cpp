// What both of Tavi's bodies share, and the operations on her.

#include "play/player.h"

#include "play/inventory.h"
#include "play/taps.h"

namespace vm {
namespace {

// Moves a body over floors and against walls, and offers the rest of the game operations on
// whichever body Tavi has. The collision functions take no entity: they work on self(), which must
// be a Body, and turn its wished speeds into corrected ones. The player's move_on_floor() runs
// them in a fixed order, passes the results on as real speeds and then checks whether the walk is
// over. The free functions find her as player_parent, so they work for both of her bodies.
constexpr double fastest_fall = 34;
constexpr int highest_step = 45;
constexpr double walk_end_distance = 13;
constexpr int move_sound_delay = 15;

// Attached to the entity that makes the sound, so each caller has a countdown of its own, shared
// by the sounds it plays.
struct MoveSound {
    int countdown = move_sound_delay;
};

Body& calling_body() {
    auto* body = dynamic_cast<Body*>(&self());
    if (!body) fatal("\"{}\" is no body.", self().kind());
    return *body;
}

// Tests the entity as if it stood at that offset, without moving it.
bool wall_at(const Entity& entity, double dx, double dy) {
    return entity.meeting_at(entity.position() + Point{dx, dy}, wall_parent::kind_name);
}

template <class Change>
void if_she_is_here(Change change) {
    if (auto* tavi = instance_first<player_parent>()) change(*tavi);
}

// Takes a pointer to a member of any base of player_parent, such as Entity::x or
// Walker::player_speed, and gives nothing when she is absent.
template <class Owner>
std::optional<double> field_of_hers(double Owner::*field) {
    const auto* tavi = instance_first<player_parent>();
    return tavi ? std::optional(tavi->*field) : std::nullopt;
}

void set_state(PlayerState state) {
    // skeleton_state_set() is given no entity, so with<> makes her the one that it acts on,
    // whoever called.
    with<player_parent>([&](player_parent&) { skeleton_state_set(state); });
}

template <class Old, class New>
void swap_body(LevelMode override_mode) {
    // Stored even when there is no old body to swap. The new body is then made before the old one
    // is destroyed, from the old one's position.
    globals().g_override_room_mode = override_mode;
    if (Old* old = instance_first<Old>()) {
        instance_create_layer_single<New>(old->x, old->y, "Player");
        old->destroy();
    }
}

}  // namespace

bool snap_to_floor() {
    Entity& entity = self();
    Body& body = calling_body();
    if (at_most(body.vspd, 0) || !wall_at(entity, 0, body.vspd)) return false;
    // Sinks a pixel at a time until the body first touches the wall. With vspd 13 and contact 6 px
    // down, y grows by 6, vspd becomes 0 and the result is true. A body already in contact does
    // not move but still loses its vspd.
    for (int sunk = 0; sunk < body.vspd && !wall_at(entity, 0, 0); ++sunk) entity.y += 1;
    body.vspd = 0;
    return true;
}

void vertical_collision_spine() {
    Body& body = calling_body();
    // On a floor, vspd goes from 0 to 5 and snap_to_floor() sets it back to 0, so she never builds
    // up speed there. In the air with the default grav it climbs by 5 to 35, the first value not
    // below 34, and the next step changes the state to falling.
    if (less(body.vspd, fastest_fall)) {
        body.vspd += body.grav;
    } else {
        self().state = player_falling;
    }
    snap_to_floor();
}

void horizontal_collision_spine() {
    Entity& entity = self();
    Body& body = calling_body();
    // Tests one pixel higher because a resting body is one pixel inside the floor. At height 0 the
    // floor itself would count as a wall.
    if (!wall_at(entity, body.hspd, -1)) return;
    // Looks for the smallest rise at which the way ahead is free. If 20 is the first clear one, y
    // is lifted by 20 and hspd is kept, so the body moves on over the ledge.
    for (int rise = 0; rise <= highest_step; ++rise) {
        if (wall_at(entity, body.hspd, -rise)) continue;
        entity.y -= rise;
        return;
    }
    // No rise was enough, so this is a wall. The body creeps up to it pixel by pixel and then
    // loses its speed.
    const double way = sign(body.hspd);
    for (int moved = 0; moved < std::abs(body.hspd) && !wall_at(entity, way, -1); ++moved) entity.x += way;
    body.hspd = 0;
}

// The maximum is checked before gravity is added, so the speed can pass it: at 12 with gravity 5
// and maximum 13 it becomes 17. A landing in the same call gives 0.
double player_gravity(double gravity, double maximum) {
    Body& body = calling_body();
    body.grav = gravity;
    if (less(body.vspd, maximum)) body.vspd += gravity;
    snap_to_floor();
    self().set_vspeed(body.vspd);
    return body.vspd;
}

void player_parent::create() {
    skeleton_state_set(player_walking);
    // Keeps the way she faces while applying the size: an xscale of -1 with scale 0.75 becomes
    // -0.75. A derived create() that wants another scale must set it before calling this one.
    image_xscale = std::copysign(scale, image_xscale);
    image_yscale = scale;
    set_alarm(log_alarm, 1);
}

void player_parent::alarm(int number) {
    if (number == landing_sound_alarm) sounds().play("snd_tavi_touching_floor");
    if (number != log_alarm) return;
    debug_log("player_parent.x = {}", x);
    debug_log("player_parent.y = {}", y);
    // Rearms itself, so the position is logged again every 240 steps.
    set_alarm(log_alarm, 240);
}

void player_parent::face(double target_x) {
    // At equal x the sign would be 0 and would flatten her to no width, so she keeps her facing.
    if (!equal(target_x, x)) image_xscale = sign(target_x - x) * scale;
}

void player_parent::head_for(const Entity& mark) {
    face(mark.x);
    image_yscale = scale;
}

// The horizontal pass may lift her onto a ledge, so it comes before the vertical one that sets her
// down. The speeds are passed on after both have corrected them, and the walk check comes last
// because it reads the resulting hspeed.
void player_parent::move_on_floor() {
    horizontal_collision_spine();
    vertical_collision_spine();
    set_hspeed(hspd);
    set_vspeed(vspd);
    player_stop_at_mouse_click();
}

// Each of her rigs has shadows of its own, and lacks those of the others.
void player_parent::show_slots(std::initializer_list<std::string_view> slots, bool shown) {
    for (const std::string_view slot : slots) {
        if (skeleton.has_slot(slot)) skeleton_attachment_toggle(shown, slot);
    }
}

// A mix applies to one direction of change, so a smooth return needs a second entry.
void player_parent::mix_both_ways(std::string_view first, std::string_view second, double seconds) {
    skeleton.set_mix(first, second, seconds);
    skeleton.set_mix(second, first, seconds);
}

Rect tavi_head() {
    const Entity* tavi = instance_first<player_parent>();
    const Rect body = tavi ? tavi->drawn_box() : Rect{};
    // y grows downward: a box with its top at 300 and a height of 240 gives a head from 300 to
    // 380.
    return body.empty() ? body : Rect{body.left, body.top, body.right, body.top + body.height() / 3};
}

void player_stop_at_mouse_click() {
    const Entity& tavi = self();
    const Entity* mark = instance_first<mouse_click>();
    if (!mark) return;
    // Being within 13 px of the mark ends the walk through the controller's alarm. Standing still,
    // for instance against a wall, removes the mark by the separate test below, however far away
    // it is.
    if (at_most(std::abs(tavi.x - mark->x), walk_end_distance)) {
        with<normal_movement_mouse_controller>([](auto& walks) { walks.set_alarm(walks.walk_end_alarm, 1); });
    }
    if (equal(tavi.hspeed(), 0)) destroy_mouse_click();
}

void destroy_mouse_click() {
    if (!instance_exists<mouse_click>()) return;
    with<mouse_click>([](mouse_click& mark) { mark.set_alarm(mouse_click::expiry_alarm, 1); });
    // The end of a walk also lets go of the held item, through the bar's alarm. Without a mark the
    // function has already returned and the selection stays.
    with<inventory>([](inventory& bar) { bar.set_alarm(inventory::deselect_alarm, 1); });
}

void player_normal_walk_state_set() {
    set_state(player_walking);
    instance_create_controller<normal_movement_mouse_controller>();
}

void player_static_run_state_set() {
    set_state(player_static_run);
    instance_create_controller<static_run_mouse_controller>();
}

void player_falling_state_set() { set_state(player_falling); }
void player_normal_scaled_up() { set_state(player_walking_scaled); }
void player_crawling_start_state_set() { set_state(player_crawling_start); }
void player_crawling_state_set() { set_state(player_crawling); }
void player_crawling_static_state_set() { set_state(player_crawling_still); }
void player_attack_umbrella_state_set() { set_state(player_umbrella_attack); }

// the<> is evaluated for the argument, so a missing Tavi is fatal here although
// player_set_image_xscale() itself tolerates it.
void player_look_left() { player_set_image_xscale(-the<player_parent>().scale); }
void player_look_right() { player_set_image_xscale(the<player_parent>().scale); }
void player_set_x(double x) { the<player_parent>().x = x; }
void player_set_y(double y) { the<player_parent>().y = y; }
void player_set_gravity(double gravity) { the<player_parent>().grav = gravity; }
void player_set_speed(double speed) { the<player_parent>().player_speed = speed; }

void player_set_scale(double scale) {
    if_she_is_here([&](player_parent& tavi) {
        if (equal(tavi.scale, scale)) return;
        tavi.scale = tavi.image_yscale = scale;
        // Keeps her facing: going from 0.75 to 0.5 while she looks left gives -0.5.
        tavi.image_xscale = tavi.image_xscale < 0 ? -scale : scale;
    });
}

void player_set_image_xscale(double xscale) {
    if_she_is_here([&](player_parent& tavi) { tavi.image_xscale = xscale; });
}

void player_set_image_yscale(double yscale) {
    if_she_is_here([&](player_parent& tavi) { tavi.image_yscale = yscale; });
}

std::optional<double> player_get_x() { return field_of_hers(&Entity::x); }
std::optional<double> player_get_y() { return field_of_hers(&Entity::y); }
std::optional<double> player_get_default_speed() { return field_of_hers(&Walker::player_speed); }

bool player_is_moving_check() {
    const auto* tavi = instance_first<player_parent>();
    return tavi && !equal(tavi->hspeed(), 0);
}

void player_hide() {
    if_she_is_here([](player_parent& tavi) { tavi.visible = false; });
}

void player_show() {
    if_she_is_here([](player_parent& tavi) { tavi.visible = true; });
}

void player_stop() {
    // Without a mark nothing happens, so motion that does not come from a tap is left running.
    if (!mouse_click_check()) return;
    destroy_instance<mouse_click_parent>();
    if_she_is_here([](player_parent& tavi) { tavi.set_speed(0); });
}

bool player_go_to_x(double x) {
    const auto* tavi = instance_first<player_parent>();
    if (!tavi) return false;
    if (less(std::abs(tavi->x - x), 10)) return true;
    // Asked for on every call until she is closer than 10 px. A walk may end up to 13 px from its
    // mark, and the next call then sends her the rest of the way.
    instance_create_layer_single<mouse_click>(x, tavi->y, "GUI");
    return false;
}

void change_player_size(double size) {
    if_she_is_here([&](player_parent& tavi) {
        tavi.scale = tavi.image_yscale = size;
        tavi.player_speed *= size;
        tavi.image_xscale = self().image_xscale * size;
    });
}

void player_shadow_set_default() {
    if_she_is_here([](player_parent& tavi) { tavi.shadow_state_current = Shadow::shown; });
}

void player_shadow_set_disabled() {
    if_she_is_here([](player_parent& tavi) { tavi.shadow_state_current = Shadow::hidden; });
}

// The bar keeps the look of the level that she is really in.
void player_force_awake_mode() { swap_body<player_normal, player_wheelchair>(LevelMode::dream); }
void player_force_dream_mode() { swap_body<player_wheelchair, player_normal>(LevelMode::awake); }

void set_current_steps_sound(int kind) {
    if (kind != steps_wheelchair && kind != steps_hard && kind != steps_grass) return;
    // Returning early for the same kind keeps a sound that is playing from being cut. On a real
    // change all three are stopped, so the old one does not run on under the new.
    if (globals().g_steps_sound == kind) return;
    for (const char* sound : {"snd_wheelchair", "snd_hard_steps", "snd_steps_grass"}) sound_stop(sound);
    globals().g_steps_sound = kind;
}

std::string_view player_get_current_move_sound() {
    if (globals().g_steps_sound == steps_wheelchair) return "snd_wheelchair";
    return globals().g_steps_sound == steps_grass ? "snd_steps_grass" : "snd_hard_steps";
}

void player_move_sound_play(std::string_view sound) {
    if (sounds().is_playing(sound)) return;
    int& countdown = self().attached<MoveSound>().countdown;
    // With the wait at 15, calls 1 to 15 bring it to 0 and call 16 starts the looped sound. Very
    // short walks therefore stay silent.
    if (countdown > 0) {
        --countdown;
    } else {
        sounds().play(sound, true);
    }
}

void player_move_sound_stop(std::string_view sound) {
    if (!sounds().is_playing(sound)) return;
    sounds().stop(sound);
    // Restores the full wait, so the next walk again has to last before it is heard.
    self().attached<MoveSound>().countdown = move_sound_delay;
}

}  // namespace vm
