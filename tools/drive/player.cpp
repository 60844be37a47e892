/*
 * Turns aims such as using a thing or walking to a place into taps on the running game. The
 * methods read the world's entities directly, but act on it just through the stage, by tapping or
 * letting frames pass. Entities stand in room coordinates and taps land in GUI coordinates, so
 * points are converted on the way. Since a frame can move or remove what was found, the walking
 * loops look their targets up again on each pass, and `patience` bounds them.
 */
#include "drive/player.h"

#include "platform/world/world.h"

namespace vm::drive {
namespace {

// These stand, and take their presses, in GUI coordinates.
constexpr std::string_view gui_kinds[] = {"destroy_on_close_pause_obj", "rating_elements_parent",
                                          "how_to_play_prompt_parent", "end_of_ep_go_to_fb_button",
                                          "mobile_achievement_controller"};

template <class... Args>
[[noreturn]] void give_up(fmt::format_string<Args...> format, Args&&... args) {
    throw CannotAct(fmt::format(format, std::forward<Args>(args)...));
}

Rect whole_screen() { return {1, 1, gui_width() - 1, gui_height() - 1}; }
Rect below_bar() { return whole_screen().clipped({0, bar_zone_height + 1, gui_width(), gui_height()}); }

Point in_room(Point gui) {
    const Rect view = room_view();
    return {view.left + gui.x / gui_width() * view.width(), view.top + gui.y / gui_height() * view.height()};
}

bool is_icon(const Entity& entity) { return dynamic_cast<const PopUpIcon*>(&entity); }

std::vector<const Entity*> others_near(const Rect& area, const Entity* meant) {
    std::vector<const Entity*> near;
    for (const auto& other : game().world().entities()) {
        if (other.get() != meant && other->exists() && other->bbox().overlaps(area)) near.push_back(other.get());
    }
    return near;
}

// How much else a tap there would press, of those that lie near. An icon is worse than a thing, since it always acts.
int others_under(Point room_point, const std::vector<const Entity*>& near) {
    int count = 0;
    for (const Entity* entity : near) {
        if (!entity->contains(room_point)) continue;
        count += is_icon(*entity) ? 100 : dynamic_cast<const parent_item*>(entity) ? 1 : 0;
    }
    return count;
}

// Tries a grid of 21 by 21 points over the bounding box and keeps the one with the lowest rank.
// `allowed` is in GUI coordinates, as is the result; the box and the hit test are in room
// coordinates.
std::optional<Point> best_point_on(const Entity& entity, const Rect& allowed) {
    constexpr int reach = 10;
    const Rect box = entity.bbox();
    // Only what overlaps the entity can lie under a point on it.
    const std::vector<const Entity*> near = others_near(box.widened(1), &entity);
    std::optional<Point> best;
    std::pair<int, int> best_rank;
    for (int row = -reach; row <= reach; ++row) {
        for (int column = -reach; column <= reach; ++column) {
            // At column 10 the offset is 10 * 0.049 = 0.49 of the width, so the outermost points
            // stay just inside the box.
            const Point p = box.centre() + Point{column * box.width(), row * box.height()} * (0.49 / reach);
            if (!entity.contains(p) || !allowed.contains(on_screen(p))) continue;
            const int others = others_under(p, near);
            // Pairs compare by the first number, then by the squared distance from the centre in
            // grid steps. For an icon the division drops mere things, 2 / 100 = 0 but 102 / 100 =
            // 1, so of what lies near, just another icon moves the tap off its middle.
            const std::pair rank{is_icon(entity) ? others / 100 : others, row * row + column * column};
            if (!best || rank < best_rank) best = on_screen(p), best_rank = rank;
        }
    }
    return best;
}

bool can_steer() {
    const auto* input = instance_first<mouse_controller_parent>();
    return input && input->enabled && globals().g_cursor_enabled && !conversation_check() &&
           instance_exists<player_parent>();
}

bool is_under_way() {
    return player_is_moving_check() || instance_exists<mouse_click>() || instance_exists<mouse_click_globe>();
}

}  // namespace

std::optional<Point> press_point(const Entity& entity) {
    const bool on_gui = std::ranges::any_of(gui_kinds, [&](auto kind) { return kind_exists(kind) && entity.is(kind); });
    if (on_gui || !entity.sprite()) {
        const Point point = on_gui ? entity.position() : on_screen(entity.position());
        return whole_screen().contains(point) ? std::optional(point) : std::nullopt;
    }
    // Things are tried clear of the bar first, and anywhere on the screen if that gives no point.
    // The bar's own items are left out of this, since they belong inside the zone that below_bar
    // cuts off.
    const bool is_thing = entity.is(parent_item::kind_name) && !entity.is(items::kind_name);
    const auto clear_of_bar = is_thing ? best_point_on(entity, below_bar()) : std::nullopt;
    return clear_of_bar ? clear_of_bar : best_point_on(entity, whole_screen());
}

std::optional<Point> icon_point(std::string_view kind) {
    for (const Entity* entity : instances_of(kind)) {
        const auto* thing = dynamic_cast<const parent_item*>(entity);
        if (!thing) fatal("{} is not a thing that can be used", kind);
        for (const Entity* icon : {thing->interact_icon_inst.get(), thing->interact_icon_inst2.get()}) {
            // A player aims at an icon's middle, once it shows.
            if (icon && icon->visible && below_bar().contains(on_screen(icon->position()))) {
                return best_point_on(*icon, below_bar());
            }
        }
    }
    return {};
}

bool is_free() {
    const auto* input = instance_first<mouse_controller_parent>();
    return input && input->enabled && globals().g_gui_enabled && globals().g_cursor_enabled && !conversation_check() &&
           !pause_check_if_any_paused() && !instance_exists<fade_in>() && !instance_exists<fade_out>();
}

// The bar takes a few frames to slide in.
void Player::wait_for_bar() {
    // A timeout is not an error here: the caller goes on and does its own checks.
    stage_.until(
        [] {
            const auto* bar = instance_first<inventory>();
            const auto* slot = instance_first<items>();
            // With the GUI or the cursor off, or no slot there, no bar is to be expected and the
            // wait ends at once.
            const bool coming = bar && slot && globals().g_gui_enabled && globals().g_cursor_enabled;
            return !coming || (bar->inventory_current_y_position > -20 && on_screen(slot->position()).y > 20);
        },
        patience);
}

void Player::press(std::string_view kind, int nth) {
    if (kind == "diary" || kind == "pause_game" || kind == "eraser") wait_for_bar();
    const auto all = instances_of(kind);
    if (nth < 1 || nth > std::ssize(all)) give_up("wanted entity {} of {}, found {} of them", nth, kind, all.size());
    const Entity& entity = *all[nth - 1];
    const auto point = press_point(entity);
    if (!point)
        give_up("wanted {} on the screen, found it at ({}, {}) with nothing to press", kind, entity.x, entity.y);
    stage_.tap(*point);
}

void Player::select(Item item) {
    wait_for_bar();
    for (const Entity* entity : instances_of(items::kind_name)) {
        if (static_cast<const items*>(entity)->item_id != item) continue;
        if (!whole_screen().contains(on_screen(entity->position()))) give_up("wanted the item bar, found it hidden");
        return stage_.tap(on_screen(entity->position()));
    }
    give_up("wanted item {} in the bar, found none", static_cast<int>(item));
}

// At that x, and at a height at which the tap does nothing but steer.
void Player::tap_scene(double gui_x) {
    // A target beyond the view is pulled to 4 from the edge, so head_for covers a long way in
    // several taps.
    Point best{std::clamp(gui_x, 4.0, gui_width() - 4), 0};
    int fewest = std::numeric_limits<int>::max();
    const Point top = in_room({best.x, bar_zone_height}), bottom = in_room({best.x, 640});
    const std::vector<const Entity*> near = others_near({top.x - 1, top.y - 1, bottom.x + 1, bottom.y + 1}, nullptr);
    // Goes up from 640 in steps of 20 and stops at the first height with nothing else to press. On
    // a tie the lower place on the screen stays.
    for (double y = 640; y > bar_zone_height && fewest > 0; y -= 20) {
        const int others = others_under(in_room({best.x, y}), near);
        if (others < fewest) best.y = y, fewest = others;
    }
    stage_.tap(best);
}

// One frame of going there.
void Player::head_for(double room_x) {
    // A frame has to pass even when no tap can be made, or the callers' loops would spin on a game
    // that stands still.
    if (!can_steer()) return stage_.frames();
    const Entity& tavi = the<player_parent>();
    const Entity* mark = instance_first<mouse_click_parent>();
    const double way = room_x - tavi.x;
    // Leaves a walk alone while its mark is more than 30 ahead in the wanted direction. With her
    // at 100, the mark at 300 and the goal at 500 that is 200, so no tap; at 275 it is 25, and she
    // is sent on.
    if (std::abs(way) < 20 || (mark && is_under_way() && (mark->x - tavi.x) * sign(way) > 30)) return stage_.frames();
    tap_scene(on_screen({room_x, 0}).x);
}

void Player::stand_still() {
    if (is_under_way() && can_steer()) tap_scene(on_screen(the<player_parent>().position()).x);
    stage_.until([] { return !is_under_way(); }, patience);
    // The end of a walk drops the held item a frame later.
    stage_.frames(2);
}

void Player::walk(double room_x) {
    // Without a player the distance is huge, so the loop goes on until she appears or patience
    // runs out.
    const auto distance = [&] { return std::abs(player_get_x().value_or(-1e6) - room_x); };
    for (int frame = 0; distance() > 30 || is_under_way(); ++frame) {
        if (frame > patience) give_up("wanted her at x {}, found her at {}", room_x, player_get_x().value_or(-1));
        // She is stopped within 20 but accepted within 30, so a little drift while stopping does
        // not start the walk again.
        distance() < 20 ? stand_still() : head_for(room_x);
    }
}

void Player::step_to(double room_x) {
    if (can_steer()) tap_scene(on_screen({room_x, 0}).x);
    stage_.until([] { return !is_under_way(); }, patience);
    stage_.frames(2);
}

void Player::turn(double angle) {
    for (int frame = 0;; ++frame) {
        const double way = angle - the(planet_kind).image_angle;
        if (std::abs(way) < 1.5) return stand_still();
        if (frame > patience) give_up("wanted the planet at {} degrees, found it at {}", angle, angle - way);
        // The goal is set 300 from wherever she is now, so it moves ahead of her, and it is the
        // angle that ends the walk.
        head_for(the<player_parent>().x + sign(way) * 300);
    }
}

void Player::approach(std::string_view kind) {
    for (int frame = 0; frame < patience; ++frame) {
        if (icon_point(kind)) {
            // The first pass does not count: even if she stands already, stand_still lets two
            // frames go by and the icon has to show again after them.
            if (!is_under_way() && frame > 0) return;
            stand_still();
            continue;
        }
        const Entity* tavi = instance_first<player_parent>();
        const auto* thing = static_cast<const parent_item*>(tavi ? instance_nearest(tavi->position(), kind) : nullptr);
        if (!thing) {
            stage_.frames();
        } else if (get_room_type() == RoomType::globe) {
            head_for(std::clamp(thing->x, tavi->x - 300, tavi->x + 300));
        } else {
            head_for(thing->x + thing->mobile_icon_x_offset);
        }
    }
    give_up("wanted the icon of {}, found none in {} frames ({} of the kind, she is at x {}{})", kind, patience,
            instance_number(kind), player_get_x().value_or(-1), conversation_check() ? ", in a conversation" : "");
}

void Player::use(std::string_view kind, Item item) {
    if (!in_close_up()) approach(kind);
    // Comes after approach, since the end of a walk drops the held item. With Item::none nothing
    // is selected or put back.
    if (item != Item::none && globals().g_selected_item != item) select(item);
    if (in_close_up()) return press(kind);
    // Looked up again, because selecting plays frames in which the icon can move or go.
    const auto point = icon_point(kind);
    if (!point) give_up("wanted the icon of {}, found it gone again", kind);
    stage_.tap(*point);
}

void Player::read() {
    if (!stage_.until(conversation_check, patience)) give_up("wanted a conversation, found none");
    // The handle follows this one conversation, so a second one that starts later is left for the
    // next read().
    const Handle<> talk = instance_first<conversation_controller>();
    for (int frame = 0; talk; ++frame) {
        if (frame > patience) give_up("wanted the conversation to end, found it going on");
        front_conversation_page() ? press(conversation_controller::kind_name) : stage_.frames();
    }
}

}  // namespace vm::drive
