#include "drive/clearance.h"

#include "platform/world/world.h"
#include "story/chapter1/chapter1.h"

namespace vm::drive {
namespace {

// On the planet every thing stands twice, at opposite points, and each of the pair carries two icons, one at either
// point, so an icon may stand by its thing's twin: there the thing is either of the pair. Anywhere else a thing is
// its own instance alone, and another of its kind is another thing.
std::vector<const Entity*> own_boxes(const parent_item& thing) {
    if (!thing.is(globe_object_parent::kind_name)) return {&thing};
    const std::vector<Entity*> twins = instances_of(thing.kind());
    return {twins.begin(), twins.end()};
}

// How far the icon's middle lies from the box of the thing, or of its twin on the planet, and, where it lies inside,
// from the box's middle: an icon over a small thing in front of a larger one reads as the small one's.
std::pair<double, double> distance_to_thing(const Rect& icon, const parent_item& thing) {
    const Point middle = icon.centre();
    std::pair best{std::numeric_limits<double>::infinity(), 0.0};
    for (const Entity* same : own_boxes(thing)) {
        const Rect box = drawn_box_of_thing(*same);
        const double gap = Rect{middle.x, middle.y, middle.x, middle.y}.gap_to(box);
        best = std::min(best, std::pair{gap, gap > 0 ? 0 : point_distance(middle, box.centre())});
    }
    return best;
}

// The planet's twins are one thing: the icons of either serve it.
bool same_thing(const parent_item& one, const parent_item& other) {
    return &one == &other || (one.is(globe_object_parent::kind_name) && one.kind() == other.kind());
}

}  // namespace

std::vector<std::string> IconCover::faults() const {
    std::vector<std::string> found;
    if (greater(of_thing, most_of_thing)) found.push_back(fmt::format("over {:.0f}% of it", of_thing * 100));
    if (greater(of_head, 0)) found.push_back(fmt::format("on {:.0f}% of her head", of_head * 100));
    if (!nearer_to.empty()) found.push_back(fmt::format("nearer {} than its own", nearer_to));
    if (!over_icon.empty()) found.push_back(fmt::format("overlaps {}'s icon by {:.0f}%", over_icon, of_icon * 100));
    return found;
}

std::string IconCover::fault() const {
    const std::vector<std::string> found = faults();
    return found.empty() ? "clear of it and of her head" : fmt::format("{}", fmt::join(found, ", and "));
}

Rect drawn_box_of_thing(const Entity& thing) {
    const Rect drawn = thing.drawn_box();
    return drawn.empty() ? thing.bbox() : drawn;
}

std::vector<IconCover> icon_covers() {
    std::vector<IconCover> covers;
    const Rect head = tavi_head();
    const Rect view = room_view();
    for (const PopUpIcon* icon : pop_up_icons()) {
        const parent_item* thing = icon->parent_object_id.get();
        const Rect drawn = icon->drawn_box();
        if (!thing || !icon->visible || !drawn.overlaps(view)) continue;
        IconCover cover{thing, drawn};
        for (const Entity* same : own_boxes(*thing)) {
            cover.of_thing = std::max(cover.of_thing, drawn_box_of_thing(*same).share_under(drawn));
        }
        cover.of_head = head.share_under(drawn);
        covers.push_back(cover);
    }
    for (IconCover& cover : covers) {
        const parent_item& own = *cover.thing.get();
        const auto [own_gap, own_depth] = distance_to_thing(cover.icon, own);
        for (const IconCover& other : covers) {
            const parent_item& thing = *other.thing.get();
            if (same_thing(thing, own)) continue;
            const std::string name =
                thing.kind() == own.kind() ? fmt::format("another {}", thing.kind()) : std::string(thing.kind());
            const double shared =
                cover.icon.clipped(other.icon).area() / std::min(cover.icon.area(), other.icon.area());
            if (greater(shared, IconCover::most_of_icon) && greater(shared, cover.of_icon)) {
                cover.of_icon = shared;
                cover.over_icon = name;
            }
            const auto [gap, depth] = distance_to_thing(cover.icon, thing);
            if (cover.nearer_to.empty() && (less(gap, own_gap) || (equal(gap, own_gap) && at_most(depth, own_depth)))) {
                cover.nearer_to = name;
            }
        }
    }
    return covers;
}

std::vector<Rect> caption_strips() {
    std::vector<Rect> strips;
    const Rect view = room_view();
    const Point per_gui_px{view.width() / gui_width(), view.height() / gui_height()};
    for (const auto& entity : game().world().entities()) {
        if (!entity->exists() || !entity->kind().starts_with("level_1_how_to_play_")) continue;
        const auto& [box, on_gui, pointer] = entity->attached<CaptionStrip>();
        if (box.empty() || !on_gui) {
            strips.push_back(box);
        } else {
            strips.push_back(Rect{view.left + box.left * per_gui_px.x, view.top + box.top * per_gui_px.y,
                                  view.left + box.right * per_gui_px.x, view.top + box.bottom * per_gui_px.y});
        }
    }
    return strips;
}

std::vector<std::pair<std::string, Rect>> tutorial_arrows() {
    std::vector<std::pair<std::string, Rect>> arrows;
    for (const auto& entity : game().world().entities()) {
        if (!entity->exists() || !entity->kind().starts_with("level_1_how_to_play_")) continue;
        const auto& [strip, on_gui, pointer] = entity->attached<CaptionStrip>();
        if (on_gui) continue;
        for (const Rect& box : {pointer, strip}) {
            if (!box.empty()) arrows.emplace_back(entity->kind(), box);
        }
    }
    return arrows;
}

}  // namespace vm::drive
