#include "play/icons.h"

#include "play/conversation.h"
#include "play/inventory.h"

namespace vm {
namespace {

constexpr double icon_alpha = 0.55;
constexpr double first_scale = 0.4;
constexpr std::string_view use_item_sprite = "spr_use_on_item_icon_2";
// However far back a thing stands, neither Tavi nor the scenery may hide its icon.
constexpr double in_front_of_scenery = 99;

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

}  // namespace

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

void PopUpIcon::step() {
    enum { appearing, growing };
    if (state == appearing) {
        image_alpha = icon_alpha;
        set_scale(first_scale);
        state = growing;
    } else {
        set_scale(less(image_xscale, 1) ? image_xscale + 0.1 : 1);
    }
    const parent_item* thing = parent_object_id.get();
    if (!thing) return;
    follow(*thing);
    set_sprite(icon_sprite(thing->cursor_to_use));
}

void PopUpIcon::left_pressed() {
    parent_item* thing = parent_object_id.get();
    if (!thing) return;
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

void PopUpIcon::draw() {
    const parent_item* thing = parent_object_id.get();
    if (!thing) return;
    follow(*thing);
    draw_self();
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
