#include "drive/clearance.h"

#include "platform/world/world.h"
#include "story/chapter1/chapter1.h"

namespace vm::drive {
namespace {

double area(const Rect& box) { return box.empty() ? 0 : box.width() * box.height(); }

// The share of `box` that lies under `cover`.
double share_under(const Rect& cover, const Rect& box) {
    return area(box) > 0 ? area(cover.clipped(box)) / area(box) : 0;
}

}  // namespace

std::string IconCover::fault() const {
    std::string found;
    if (greater(of_thing, most_of_thing)) found = fmt::format("over {:.0f}% of it", of_thing * 100);
    if (greater(of_head, 0))
        found += fmt::format("{}on {:.0f}% of her head", found.empty() ? "" : ", and ", of_head * 100);
    return found.empty() ? "clear of it and of her head" : found;
}

Rect drawn_box_of_thing(const Entity& thing) {
    const Rect drawn = thing.drawn_box();
    return drawn.empty() ? thing.bbox() : drawn;
}

Rect tavi_head() {
    const Entity* tavi = instance_first<player_parent>();
    const Rect body = tavi ? tavi->drawn_box() : Rect{};
    return body.empty() ? body : Rect{body.left, body.top, body.right, body.top + body.height() / 3};
}

std::vector<IconCover> icon_covers() {
    std::vector<IconCover> covers;
    const Rect head = tavi_head();
    for (const std::string_view kind : {mobile_interact_icon::kind_name, mobile_interact_globe_icon::kind_name,
                                        mobile_interact_globe_icon_second::kind_name}) {
        for (const Entity* entity : instances_of(kind)) {
            const auto& icon = static_cast<const PopUpIcon&>(*entity);
            const parent_item* thing = icon.parent_object_id.get();
            const Rect drawn = icon.drawn_box();
            if (!thing || drawn.empty()) continue;
            IconCover cover{thing, drawn};
            // On the planet the second icon of a pair stands by the thing's twin.
            for (const Entity* same : instances_of(thing->kind())) {
                cover.of_thing = std::max(cover.of_thing, share_under(drawn, drawn_box_of_thing(*same)));
            }
            cover.of_head = share_under(drawn, head);
            covers.push_back(cover);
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
        const auto& [box, on_gui] = entity->attached<CaptionStrip>();
        if (box.empty() || !on_gui) {
            strips.push_back(box);
        } else {
            strips.push_back(Rect{view.left + box.left * per_gui_px.x, view.top + box.top * per_gui_px.y,
                                  view.left + box.right * per_gui_px.x, view.top + box.bottom * per_gui_px.y});
        }
    }
    return strips;
}

}  // namespace vm::drive
