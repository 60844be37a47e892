/*
 * Turns taps into mark entities and lets the marks drive what follows. Four controllers share the
 * test in tapped(), add their own conditions and put a fresh mark at the pointer. The mark then
 * acts through its own events: it clears or keeps the text, steers the planet through the globe
 * controller's rotate_speed, or slides toward Tavi. The fpp_exit functions stand apart from the
 * marks and decide, through a flag kept on the calling entity, whether a press closes a close-up.
 */
#include "play/taps.h"

#include "play/buttons.h"
#include "play/conversation.h"
#include "play/inventory.h"
#include "play/player.h"
#include "play/speech.h"

namespace vm {
namespace {

constexpr double planet_turn = 0.6;
constexpr double above_tavi = 683;  // the x to which the planet brings a mark

// Attached to the entity that calls the fpp_exit functions, so the flag lasts from one of these
// calls to the next.
struct CloseUpExit {
    bool dont_exit = false;
};

bool tapped() {
    if (!left_button_pressed()) return false;
    const auto* input = instance_first<mouse_controller_parent>();
    // The switch is an entity of its own, apart from the controllers below. Where there is none,
    // taps are ignored just as after mouse_disable().
    return input && input->enabled;
}

bool cursor_allows_marks() { return get_cursor_state() == cursor_walking || get_cursor_state() == cursor_walking_too; }

bool pointer_on_shown_badge() {
    const Entity* entity = instance_first("mobile_achievement_controller");
    // The badge type is a second base beside the entity's Kind, hence the cast across. A missing
    // entity gives null here and so counts as not shown.
    const auto* badge = dynamic_cast<const AchievementBadge*>(entity);
    return badge && badge->current_state == AchievementBadge::State::shown &&
           sprite_box(*entity).contains(pointer_in_gui());
}

template <class Mark>
void replace_mark() {
    // The old mark goes first, so a new tap replaces the goal instead of adding a second one.
    destroy_instance<Mark>();
    const Point at = pointer_in_room();
    instance_create<Mark>(at.x, at.y, "GUI");
}

void log_initialized() { debug_log("{}: initialized", self().kind()); }

bool player_is(PlayerState wanted) {
    const auto* tavi = instance_first<player_parent>();
    return tavi && tavi->state == wanted;
}

}  // namespace

void mouse_enable() {
    with<mouse_controller_parent>([](auto& input) { input.enabled = true; });
}

void mouse_disable() {
    with<mouse_controller_parent>([](auto& input) { input.enabled = false; });
}

void set_cursor_state(int state) { globals().g_cursor_state = state; }
int get_cursor_state() { return globals().g_cursor_state; }

void mouse_click::create() {
    mouse_click_parent::create();
    // Removes the text even while it is not yet removable. A mark made by a scripted walk does
    // this too.
    destroy_instance<text>();
}

void mouse_click_riddle::create() {
    mouse_click_parent::create();
    if (meeting(parent_stop_mouse::kind_name) || (meeting(items::kind_name) && globals().g_gui_enabled))
        return destroy();
    const bool on_thing = meeting(parent_item::kind_name);
    with<text>([&](text& box) {
        if (on_thing) {
            // Tapping a thing keeps the caption for another 250 steps at most from this alarm; its
            // own expiry may end it sooner.
            box.set_alarm(text::linger_alarm, 250);
        } else if (box.removable) {
            box.destroy();
        }
    });
}

void mouse_click_globe::create() {
    mouse_click_parent::create();
    destroy_instance<text>();
    const Point centre = the(planet_kind).position();
    // The mark rides 19 further out than the tapped point. It moves there in its first step, as
    // create only stores the polar position.
    distance = distance_to(centre) + 19;
    dir = point_direction(centre, position());
}

void mouse_click_globe::step() {
    if (!player_is(player_on_planet)) return;
    double& rotate_speed = the<globe_movement_mouse_controller>().rotate_speed;
    // The controller's begin step has already turned the planet by this same speed, so the mark
    // stays over the same spot of the ground. The new speed must be chosen after this, for the
    // next turn.
    dir += rotate_speed;
    move_to(the(planet_kind).position() + lengthdir(distance, dir));
    // At a distance of 1000, a turn of 0.6 degrees moves the mark about 10.5 px, so it cannot jump
    // over this window, which is 20 px wide.
    if (less(std::abs(x - above_tavi), 10)) {
        clear_selected_item();
        rotate_speed = 0;
        return destroy();
    }
    // A mark at x 900 sets 0.6, one at x 400 sets -0.6.
    rotate_speed = x > above_tavi ? planet_turn : -planet_turn;
}

void mouse_click_static::create() {
    mouse_click_parent::create();
    destroy_instance<text>();
}

// Tavi stays where she is and the mark comes to her at her own speed, until it is within 20 px. It
// waits while player_is_moving_check() holds.
void mouse_click_static::step() {
    if (!player_is(player_static_run) || player_is_moving_check()) return;
    const auto& tavi = the<player_parent>();
    if (at_most(std::abs(x - tavi.x), 20)) return destroy();
    x += sign(tavi.x - x) * tavi.player_speed;
}

void normal_movement_mouse_controller::create() { log_initialized(); }

void normal_movement_mouse_controller::begin_step() {
    if (!tapped() || conversation_check() || !globals().g_cursor_enabled || !cursor_allows_marks()) return;
    if (pointer_on_shown_bar() || pointer_on_shown_badge()) return;
    debug_log("{}: creating {}", kind_name, mouse_click::kind_name);
    replace_mark<mouse_click>();
}

// The selected item is cleared in either case, but Tavi is halted only if there is still a mark.
void normal_movement_mouse_controller::alarm(int) {
    clear_selected_item();
    with<mouse_click>([](mouse_click& mark) {
        with<player_parent>([](player_parent& tavi) { tavi.set_hspeed(0); });
        mark.destroy();
    });
}

void riddle_mouse_controller::create() { log_initialized(); }

void riddle_mouse_controller::step() {
    if (!tapped()) return;
    replace_mark<mouse_click_riddle>();
    // The mark lives for three steps, and a new tap starts the count again. There is no test for
    // the item bar here, because the mark makes its own in create.
    set_alarm(0, 3);
}

void globe_movement_mouse_controller::create() {
    log_initialized();
    // Both the turning of the planet and the mark's step wait for this state.
    with<player_parent>([](player_parent& tavi) { tavi.state = player_on_planet; });
}

void globe_movement_mouse_controller::begin_step() {
    // The mark sets the speed, so without one the planet would go on turning. This stands before
    // the test of her state, so that it also holds when she has left the planet.
    if (!instance_exists<mouse_click_globe>()) rotate_speed = 0;
    if (!player_is(player_on_planet)) return;
    the(planet_kind).image_angle += rotate_speed;

    if (!tapped() || conversation_check() || !cursor_allows_marks()) return;
    debug_log("{} {} created!", kind_name, mouse_click_globe::kind_name);
    if (!pointer_on_shown_bar() && !pointer_on_shown_badge()) replace_mark<mouse_click_globe>();
}

void static_run_mouse_controller::create() { log_initialized(); }

void static_run_mouse_controller::begin_step() {
    if (!player_is(player_static_run) || !tapped() || conversation_check() || pointer_on_shown_badge()) return;
    // The item bar blocks a tap in this one cursor state. In the others a tap on it still makes a
    // mark.
    if (get_cursor_state() == cursor_walking_too && pointer_on_shown_bar()) return;
    replace_mark<mouse_click_static>();
}

void fpp_exit_init() { self().attached<CloseUpExit>().dont_exit = false; }

void fpp_exit_collision_check(std::string_view picture_kind) {
    // Sets the flag but does not clear it, so several kinds of picture can be checked in turn and
    // one hit is enough to keep the close-up open.
    if (instance_at(pointer_in_room(), picture_kind)) self().attached<CloseUpExit>().dont_exit = true;
}

void fpp_exit_try(std::string_view back_button_kind) {
    if (conversation_check()) return;
    bool& dont_exit = self().attached<CloseUpExit>().dont_exit;
    if (inventory_show_check() && inventory_mouse_hover_check()) dont_exit = true;
    // Leaving runs the back button's own press event, so a press beside the picture does the same
    // as the button.
    if (!dont_exit) event_run_mouse_left_pressed(back_button_kind);
}

double mouse_get_x() {
    const Entity* mark = instance_first<mouse_click_parent>();
    return mark ? mark->x : 0;
}

Entity* mouse_instance_meeting_get(std::string_view kind) { return instance_at(pointer_in_room(), kind); }
bool mouse_left_check() { return game().input.held(Button::left); }
// Counts marks of each kind derived from the parent, including one that a scripted walk made.
bool mouse_click_check() { return instance_exists<mouse_click_parent>(); }

}  // namespace vm
