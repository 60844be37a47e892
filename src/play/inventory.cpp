// The item bar and its slots.

#include "play/inventory.h"

#include "play/diary/diary.h"

namespace vm {
namespace {

Point slot_place(int slot) {
    return {inventory::draw_items_start + inventory::draw_items_distance * slot, inventory::slot_top_offset};
}

constexpr TextStyle full_size_label{
    .font = fnt_default_very_small, .color = c_black, .across = Align::centre, .line_height = 18, .wrap_width = 120};
constexpr int label_lines = 2;

}  // namespace

TextStyle item_label_style(std::string_view name) {
    TextStyle style = full_size_label;
    double widest_word = 0;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        widest_word = std::max(widest_word, text_size(name.substr(start, end - start), {.font = style.font}).x);
        start = end + 1;
    }
    style.scale = std::clamp(full_size_label.wrap_width / std::max(widest_word, 1.0), item_label_least_scale, 1.0);
    // Smaller, a name fits more of its words on a line of the same slot, and so may need fewer lines.
    for (; style.scale > item_label_least_scale; style.scale -= 0.02) {
        style.wrap_width = full_size_label.wrap_width / style.scale;
        if (text_size(name, style).y <= label_lines * style.line_height) break;
    }
    style.scale = std::max(style.scale, item_label_least_scale);
    style.wrap_width = full_size_label.wrap_width / style.scale;
    return style;
}

ItemLabel lay_out_item_label(std::string_view name, Point slot) {
    // The pocket's stitched rim reaches 40 px below the slot's middle, the bar's linen 85; neighbours are 130 apart.
    const Rect room{slot.x - inventory::draw_items_distance / 2, slot.y + 40,
                    slot.x + inventory::draw_items_distance / 2, slot.y + 85};
    // Between the glyphs and either.
    constexpr double margin = 4;
    // A name of two lines draws them closer together, down to this, before it is written smaller.
    constexpr double least_line_height = 14;

    TextStyle style = item_label_style(name);
    const auto fits = [&] { return text_ink(0, 0, name, style).height() <= room.height() - 2 * margin; };
    while (!fits() && style.line_height > least_line_height) style.line_height -= 0.5;
    while (!fits() && style.scale > item_label_least_scale) style.scale -= 0.02;
    // Its glyphs, not its lines, lie in the middle of the room, whatever accents and tails they have.
    const Point at{slot.x, room.centre().y - text_ink(0, 0, name, style).centre().y};
    return {style, at, room, text_ink(at.x, at.y, name, style)};
}

bool inventory_show_check() {
    const auto* bar = instance_first<inventory>();
    return bar && bar->state == inventory::shown;
}

bool inventory_mouse_hover_check() { return less(pointer_in_room().y - get_camera_y(), bar_zone_height); }

bool pointer_on_shown_bar() { return less(pointer_in_gui().y, bar_zone_height) && inventory_show_check(); }

void follow_bar(Entity& entity, Point place, double layout_width) {
    const double zoom = get_camera_w() / layout_width;
    entity.x = get_camera_x() + place.x * zoom;
    entity.set_scale(zoom);
    if (const auto* bar = instance_first<inventory>()) {
        entity.y = get_camera_y() + bar->inventory_current_y_position + place.y * zoom;
    }
}

void items::create() {
    parent_item::create();
    priority = Priority::high;
    visible = false;
}

void items::left_pressed() {
    if (can_player_interact()) acknowledge_press();
}

void items::step() {
    follow_bar(*this, slot_place(slot_id));
    set_sprite(action_obj.empty() ? "spr_items_mask" : "spr_items_mask_w_action");
    if (less(fade_in_level, 1)) {
        if (fade_in_delay_timer > 0) {
            --fade_in_delay_timer;
        } else {
            fade_in_level += 0.1;
        }
    }
    player_can_reach = item_id != Item::none && item_id != globals().g_selected_item;
}

void inventory::create() {
    debug_log("inventory: initialized");
    for (int i = 0; i < globals().g_max_items; ++i) {
        const Point place = Point{room_view().left, room_view().top} + slot_place(i);
        auto& slot = instance_create<items>(place.x, place.y, "GUI_inventory_items");
        slot.slot_id = i;
        slot.item_id = savefile_inventory_vars()[i];
        slots[i] = slot;
    }
}

void inventory::step() {
    const Globals& flags = globals();
    state = flags.g_inventory_enabled && flags.g_gui_enabled && flags.g_cursor_enabled ? shown : hidden;
}

void inventory::draw_gui() {
    double& top = inventory_current_y_position;
    if (!globals().g_gui_enabled || !globals().g_inventory_enabled) {
        top = hidden_y;
        return;
    }
    top = round_even(state == shown ? mix(top, 0, 0.2) : mix(top, hidden_y, 0.1));

    draw_sprite("spr_inventory_box", get_level_mode() == LevelMode::awake ? 0 : 1, gui_width() / 2, top);
    if (has_diary()) draw_sprite("spr_diary_icon", 0, 1260, top + 45);
    // All pictures and then all labels, which makes two batches.
    for (const auto part : {&inventory::draw_picture, &inventory::draw_label}) {
        for (const Handle<items>& handle : slots) {
            const items* slot = handle.get();
            if (!slot || slot->item_id == Item::none) continue;
            (this->*part)(*slot, slot_place(slot->slot_id) + Point{0, top});
        }
    }
}

void inventory::draw_picture(const items& slot, Point at) const {
    const Look fading{slot.image_xscale, slot.image_yscale, slot.image_angle, c_white, slot.fade_in_level};
    if (slot.item_id == globals().g_selected_item) draw_sprite("spr_item_selected", 0, at.x, at.y);
    draw_sprite("spr_items", static_cast<int>(slot.item_id), at.x, at.y, less(slot.fade_in_level, 1) ? fading : Look{});

    if (slot.action_obj.empty() || globals().g_first_person_view) return;
    if (const Entity* icon = instance_first(slot.action_obj)) draw_sprite(*icon->sprite(), 0, at.x + 47, at.y - 47);
}

void inventory::draw_label(const items& slot, Point at) const {
    if (slot.item_id == globals().g_selected_item) return;
    const std::string& name = translate(get_item_description(slot.item_id));
    ItemLabel label = lay_out_item_label(name, at);
    label.style.alpha = slot.fade_in_level;
    draw_text(label.at.x, label.at.y, name, label.style);
}

}  // namespace vm
