#include "play/icons.h"

#include "play/conversation.h"
#include "play/inventory.h"
#include "play/player.h"

namespace vm {
namespace {

constexpr double icon_alpha = 0.55;
constexpr double first_scale = 0.4;
constexpr std::string_view use_item_sprite = "spr_use_on_item_icon_2";
// However far back a thing stands, neither Tavi nor the scenery may hide its icon.
constexpr double in_front_of_scenery = 99;

// Her head with the room that a picture keeps from it.
constexpr double head_margin = 8;
// A place that she and its owner stand still by keeps serving while her head comes this much nearer, as she sways.
constexpr double sway = 2;
// What moves less than this a frame stands still, to a picture beside it.
constexpr double still_enough = 4;
// The ways a picture may step, round her head from the right.
constexpr int sides = 16;
constexpr double longest_step = 360;
constexpr double finest_step = 4;
// How much shorter another side's step must be before a picture gives up the side that it holds.
constexpr double side_slack = 48;
// How much further off her head a picture's own place must lie before a picture that stepped goes back to it.
constexpr double release_slack = 12;
// A change of step glides at least this far a frame, and at least this share of what is left.
constexpr double least_glide = 10;
constexpr double glide_share = 0.25;
// and at most this far, so that it never seems to jump.
constexpr double most_glide = 14;
// A picture that left its place stays out of sight until its new place has held this many frames, or at most as
// long as the other.
constexpr int frames_to_settle = 3;
constexpr int longest_out_of_sight = 15;

Point way_of(int side) { return lengthdir(1, side * 360.0 / sides); }

// How far the box must go that way to leave her head: as far as it takes to clear it across or down, whichever is
// less.
double to_clear(const Rect& box, const Rect& head, Point way) {
    const Rect keep_off = head.widened(head_margin);
    if (!box.overlaps(keep_off)) return 0;
    double least = std::numeric_limits<double>::infinity();
    if (greater(way.x, 0)) least = std::min(least, (keep_off.right - box.left) / way.x);
    if (less(way.x, 0)) least = std::min(least, (keep_off.left - box.right) / way.x);
    if (greater(way.y, 0)) least = std::min(least, (keep_off.bottom - box.top) / way.y);
    if (less(way.y, 0)) least = std::min(least, (keep_off.top - box.bottom) / way.y);
    return least;
}

// The shortest step that way, if any, after which the box is off her head and serves.
std::optional<double> shortest_step(const Rect& box, const Rect& head, int side, const OffHerHead::Serves& serves) {
    const Point way = way_of(side);
    for (double length = to_clear(box, head, way); at_most(length, longest_step); length += finest_step) {
        const Rect there = box.moved(way * length);
        if (!there.overlaps(head.widened(head_margin)) && (!serves || serves(there, true))) return length;
    }
    return std::nullopt;
}

std::string_view icon_sprite(CursorKind cursor) {
    if (holding_item()) return use_item_sprite;
    switch (cursor) {
        case CursorKind::take:
        case CursorKind::use: return "spr_interact_icon";
        case CursorKind::go: return "spr_go_to_icon";
        case CursorKind::zoom: return "spr_zoom_icon";
        case CursorKind::talk: return "spr_talk_to_icon";
        default: return "spr_investigate_icon";
    }
}

bool offers_icon(const parent_item& thing) {
    return thing.player_can_reach && thing.active && !conversation_check() && globals().g_gui_enabled;
}

void remove_icon(Handle<>& icon) {
    if (Entity* shown = icon.get()) shown->destroy();
    icon = {};
}

void remove_icons(parent_item& thing) {
    remove_icon(thing.interact_icon_inst);
    remove_icon(thing.interact_icon_inst2);
}

template <class Icon>
Icon& make_icon(const parent_item& thing, Point place) {
    auto& icon =
        create_instance_at_depth<Icon>(place.x, place.y, std::min(thing.mobile_icon_depth, in_front_of_scenery));
    icon.parent_object_id = thing;
    icon.set_sprite(icon_sprite(thing.cursor_to_use));
    return icon;
}

template <class Icon>
void ensure_globe_icon(const parent_item& thing, Handle<>& slot) {
    if (slot) return;
    Icon& icon = make_icon<Icon>(thing, thing.position());
    icon.pos_globe_x_icon_set = thing.pos_globe_x_icon;
    icon.pos_globe_y_icon_set = thing.pos_globe_y_icon;
    icon.pos_on_globe_icon_set = thing.pos_on_globe_icon;
    icon.image_angle_align_icon_set = thing.image_angle_align_icon;
    slot = icon;
}

// On the planet a thing stands twice, at opposite points, and its icons serve either of the pair.
bool same_thing(const parent_item& one, const parent_item& other) {
    return &one == &other || (one.is(globe_object_parent::kind_name) && one.kind() == other.kind());
}

std::vector<Rect> boxes_of(const parent_item& thing) {
    std::vector<Rect> boxes;
    const auto add = [&](const Entity& same) {
        const Rect drawn = same.drawn_box();
        boxes.push_back(drawn.empty() ? same.bbox() : drawn);
    };
    if (!thing.is(globe_object_parent::kind_name)) {
        add(thing);
    } else {
        for (const Entity* twin : instances_of(thing.kind())) add(*twin);
    }
    return boxes;
}

// How near a point lies to the nearest of the boxes, and, where it lies inside, to that box's middle: an icon over a
// small thing in front of a larger one reads as the small one's.
std::pair<double, double> nearness(Point point, const std::vector<Rect>& boxes) {
    std::pair best{std::numeric_limits<double>::infinity(), 0.0};
    for (const Rect& box : boxes) {
        const double gap = Rect{point.x, point.y, point.x, point.y}.gap_to(box);
        best = std::min(best, std::pair{gap, gap > 0 ? 0 : point_distance(point, box.centre())});
    }
    return best;
}

// An icon may hide a little of its thing, no more,
constexpr double most_of_thing = 0.2;
// and no more than a sliver of another thing's icon, as a share of the smaller of the two.
constexpr double most_of_icon = 0.1;
// A place to step to keeps this much further from the limits.
constexpr double spare_share = 0.03;
constexpr double spare_distance = 12;

}  // namespace

Point OffHerHead::step_for(const Rect& box, const Serves& serves, bool anew) {
    const Rect head = tavi_head();
    const bool still = last_ && point_distance(box.centre(), last_->box.centre()) < still_enough &&
                       point_distance(head.centre(), last_->head.centre()) < still_enough;
    last_ = Last{box, head};
    const Point wanted = wanted_step(box, serves, still);
    const bool changed = last_wanted_ && point_distance(wanted, *last_wanted_) > least_glide;
    // A small change of step, as the owner sways across the edge of a place that serves, is followed at once; a
    // larger one glides there over a few frames, so that the picture never jumps from its owner, and so does any
    // change while it glides.
    if (anew || !last_wanted_) {
        behind_ = {};
    } else if (changed || behind_ != Point{}) {
        behind_ = behind_ + *last_wanted_ - wanted;
    }
    last_wanted_ = wanted;
    if (out_of_sight_ > 0) {
        // Out of sight it takes each new place at once, and it comes up again once a place has held a few frames.
        behind_ = {};
        ++out_of_sight_;
        if (changed && out_of_sight_ < longest_out_of_sight) settled_ = 0;
        if (++settled_ >= frames_to_settle) out_of_sight_ = 0;
        return wanted;
    }
    const double left = point_distance({}, behind_);
    const double glide = std::min(std::max(least_glide, left * glide_share), most_glide);
    if (at_most(left, glide)) {
        behind_ = {};
        return wanted;
    }
    behind_ = behind_ * (1 - glide / left);
    // A glide that would pass over her head, or over what the picture must not hide, is not made: the picture leaves
    // its place, and comes up at the new one, unless the new one too is no better.
    const Rect keep_off = tavi_head().widened(head_margin);
    const auto clear = [&](Point step) {
        const Rect there = box.moved(step);
        return (keep_off.empty() || !there.overlaps(keep_off)) && (!serves || serves(there, false));
    };
    if (!clear(wanted + behind_) && clear(wanted)) {
        behind_ = {};
        out_of_sight_ = 1;
        settled_ = 0;
    }
    return wanted + behind_;
}

Point OffHerHead::wanted_step(const Rect& box, const Serves& serves, bool still) {
    const Rect head = tavi_head();
    const auto off_head = [&](const Rect& at, double margin) {
        return head.empty() || !at.overlaps(head.widened(margin));
    };
    const auto fits = [&](const Rect& at, bool strictly) { return !serves || serves(at, strictly); };
    // A step once taken is given up only with room to spare, and held while it still does, so that a sway of hers or
    // of its owner's does not set the picture going back and forth.
    if (!held_) {
        if (off_head(box, head_margin) && fits(box, false)) return {};
    } else if (off_head(box, head_margin + release_slack) && fits(box, true)) {
        held_.reset();
        return {};
    } else if (const Rect there = box.moved(held_->step);
               off_head(there, head_margin - (still ? sway : 0)) && fits(there, false)) {
        return held_->step;
    }
    std::optional<std::pair<double, int>> best;
    for (int side = 0; side < sides; ++side) {
        if (const auto length = shortest_step(box, head, side, serves); length && (!best || *length < best->first)) {
            best = std::pair{*length, side};
        }
    }
    if (held_ && best) {
        // A picture that must leave the step it holds, as something beside it sways, moves as little as it can.
        std::optional<std::pair<double, Point>> nearest;
        for (int side = 0; side < sides; ++side) {
            const Point way = way_of(side);
            for (double length = 0; at_most(length, best->first + side_slack); length += finest_step) {
                const Rect there = box.moved(way * length);
                if (!off_head(there, head_margin) || !fits(there, true)) continue;
                const double move = point_distance(way * length, held_->step);
                if (!nearest || move < nearest->first) nearest = std::pair{move, way * length};
            }
        }
        if (nearest) {
            held_->step = nearest->second;
            return held_->step;
        }
    }
    if (!best) {
        // Where no place serves, her face at least stays in view.
        if (off_head(box, head_margin)) {
            held_.reset();
            return {};
        }
        const auto clearing = [&](int side) { return to_clear(box, head, way_of(side)); };
        std::pair least{clearing(0), 0};
        for (int side = 1; side < sides; ++side) least = std::min(least, std::pair{clearing(side), side});
        best = least;
    }
    held_ = Held{best->second, way_of(best->second) * best->first};
    return held_->step;
}

void mobile_interact_icon_update(parent_item& thing) {
    if (!offers_icon(thing)) return remove_icons(thing);
    if (thing.interact_icon_inst) return;
    const Point offset{thing.mobile_icon_x_offset, thing.mobile_icon_y_offset};
    thing.interact_icon_inst = make_icon<mobile_interact_icon>(thing, thing.position() + offset);
}

void mobile_interact_globe_icon_update(parent_item& thing) {
    if (!offers_icon(thing)) return remove_icons(thing);
    ensure_globe_icon<mobile_interact_globe_icon>(thing, thing.interact_icon_inst);
    ensure_globe_icon<mobile_interact_globe_icon_second>(thing, thing.interact_icon_inst2);
}

void PopUpIcon::create() {
    event_run_step();
    end_step();
}

void PopUpIcon::step() {
    enum { appearing, growing };
    if (state == appearing) {
        image_alpha = icon_alpha;
        set_scale(first_scale);
        state = growing;
    } else {
        set_scale(less(image_xscale, 1) ? image_xscale + 0.1 : 1);
    }
}

void PopUpIcon::end_step() {
    const parent_item* thing = parent_object_id.get();
    if (!thing) return;
    set_sprite(icon_sprite(thing->cursor_to_use));
    take_place(*thing);
    // An icon that could not glide to its new place leaves the old one and comes up at the new one as it first did.
    visible = !off_her_head_.out_of_sight();
    if (!visible) set_scale(first_scale);
}

// It must not read as another thing's icon, so it keeps nearer its own thing than any other whose icon shows, and it
// leaves most of its thing in view. Two icons one over the other cannot be told apart, so it keeps off those that
// showed before it, which hold their places. Icons below the screen, as those of things on the planet's far side are,
// count for nothing.
void PopUpIcon::take_place(const parent_item& thing) {
    follow(thing);
    const Rect full = full_box();
    if (full.empty()) return;
    const Rect view = room_view();
    const std::vector<Rect> own = boxes_of(thing);
    std::vector<std::vector<Rect>> others;
    // The icons that came up before it keep their places, and it keeps off them.
    std::vector<Rect> older;
    for (const PopUpIcon* icon : pop_up_icons()) {
        const parent_item* other = icon->parent_object_id.get();
        if (icon == this || !other || same_thing(*other, thing) || !icon->drawn_box().overlaps(view)) continue;
        others.push_back(boxes_of(*other));
        if (icon->id() < id()) older.push_back(icon->full_box());
    }
    const auto serves = [&](const Rect& box, bool strictly) {
        if (!box.overlaps(view)) return !strictly;
        const double spare = strictly ? spare_distance : 0;
        const double limit = most_of_thing - (strictly ? spare_share : 0);
        if (std::ranges::any_of(own, [&](const Rect& part) { return greater(part.share_under(box), limit); })) {
            return false;
        }
        if (strictly && !view.contains(box.centre())) return false;
        const double icon_limit = most_of_icon - (strictly ? spare_share : 0);
        const auto over = [&](const Rect& icon) {
            return greater(box.clipped(icon).area(), icon_limit * std::min(box.area(), icon.area()));
        };
        if (std::ranges::any_of(older, over)) return false;
        const auto [own_gap, own_inside] = nearness(box.centre(), own);
        return std::ranges::all_of(others, [&](const std::vector<Rect>& boxes) {
            const auto [gap, inside] = nearness(box.centre(), boxes);
            return greater(gap, own_gap + spare) || (equal(gap, own_gap) && greater(inside, own_inside + spare));
        });
    };
    // Its own new picture takes its place at once; another icon that comes up or goes beside it may move its place,
    // and it glides there, or comes up afresh.
    const bool anew = sprite() != placed_as_sprite_;
    placed_as_sprite_ = sprite();
    move_to(position() + off_her_head_.step_for(full, serves, anew));
}

Rect PopUpIcon::full_box() const { return sprite_drawn_box(*sprite(), image_index, x, y, {.angle = image_angle}); }

std::vector<const PopUpIcon*> pop_up_icons() {
    std::vector<const PopUpIcon*> icons;
    for (const std::string_view kind : {mobile_interact_icon::kind_name, mobile_interact_globe_icon::kind_name,
                                        mobile_interact_globe_icon_second::kind_name}) {
        for (const Entity* icon : instances_of(kind)) icons.push_back(static_cast<const PopUpIcon*>(icon));
    }
    return icons;
}

void PopUpIcon::left_pressed() {
    // Out of sight, as it moves to a new place, it is not there to be pressed.
    parent_item* thing = parent_object_id.get();
    if (!thing || !visible) return;
    thing->override_interact = true;
    // The pressed icon stays up while its thing acts; on the planet its partner goes first.
    for (Handle<>* icon : {&thing->interact_icon_inst, &thing->interact_icon_inst2}) {
        if (Entity* other = icon->get(); other && other != this) other->destroy();
    }
    perform(*thing, &Entity::left_pressed);
    if (thing->exists()) {
        thing->override_interact = false;
        thing->interact_icon_inst = {};
        thing->interact_icon_inst2 = {};
    }
    destroy();
}

void mobile_interact_globe_icon::follow(const parent_item&) {
    place_on_planet(*this, {pos_globe_x_icon_set, pos_globe_y_icon_set}, pos_on_globe_icon_set,
                    image_angle_align_icon_set);
}

void mobile_interact_globe_icon_second::follow(const parent_item&) {
    place_on_planet(*this, {-pos_globe_x_icon_set, -pos_globe_y_icon_set}, pos_on_globe_icon_set,
                    image_angle_align_icon_set + 180);
}

void small_icons_master_parent::create() {
    hold_frame(0);
    set_scale(first_scale);
    image_alpha = icon_alpha;
}

void small_icons_master_parent::step() {
    enum { swelling, settling };
    if (state == swelling && at_least(image_xscale, 1.2)) state = settling;
    set_scale(state == swelling ? image_xscale + 0.2 : std::max(1.0, image_xscale - 0.1));
}

void small_icons_master_parent::left_pressed() {
    if (stop_interaction_condition()) return;
    sounds().play("snd_click");
    set_alarm(0, 1);
}

void small_icons_master_parent::alarm(int) {
    clear_selected_item();
    destroy();
}

void interact_icons_parent::create() {
    small_icons_master_parent::create();
    own_sprite_ = sprite();
}

void interact_icons_parent::step() {
    small_icons_master_parent::step();
    set_sprite(holding_item() ? use_item_sprite : own_sprite_->name);
}

void globe_interact_icons_parent::step() {
    interact_icons_parent::step();
    place_on_planet(*this, {pos_globe_x, pos_globe_y}, pos_on_globe, image_angle_align, 1);
}

Entity* show_interaction_icon(std::string_view icon_kind, std::string_view layer) {
    if (!instance_meeting_player()) {
        destroy_instance(icon_kind);
        return nullptr;
    }
    const IconSpot& spot = self().attached<IconSpot>();
    const parallaxa* scroller = instance_first<parallaxa>();
    const double x = scroller && spot.x_parallax_pos ? *spot.x_parallax_pos + scroller->middleground_offset
                                                     : spot.show_interact_at_x;
    return instance_create_layer_single(x, spot.show_interact_at_y, layer, icon_kind);
}

}  // namespace vm
