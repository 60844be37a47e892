// The item bar and its slots.

#include "play/inventory.h"

#include <map>
#include <optional>
#include <ranges>

#include "play/diary/diary.h"

namespace vm {
namespace {

Point slot_place(int slot) {
    return {inventory::draw_items_start + inventory::draw_items_distance * slot, inventory::slot_top_offset};
}

constexpr TextStyle full_size_label{
    .font = fnt_default_very_small, .color = c_black, .across = Align::centre, .line_height = 18};
constexpr int label_lines = 2;
// Half a name's column under its slot. Neighbours are 130 apart, so two names keep a gap of three word spaces between
// them. The longest word of any language still fits at the least size.
constexpr double label_half_width = 59;
constexpr double label_gap = inventory::draw_items_distance - 2 * label_half_width;
// The dashed dividers at either end of the row of slots, as the bar's picture draws them. The names at the ends keep
// this much paper from them, where the dashes would otherwise seem to underline or strike them out.
constexpr double divider_left = 180.8;
constexpr double divider_right = 1216.2;
constexpr double divider_margin = 12;
// Between the glyphs and the pocket's stitched rim above, or the bar's lower edge below.
constexpr double label_margin = 4;
// Two lines draw closer together, down to this, before the row is written smaller.
constexpr double least_line_height = 14;

// The pocket's rim reaches 40 px below the slot's middle, the bar's linen 85.
Rect label_room(Point slot) { return {slot.x - label_half_width, slot.y + 40, slot.x + label_half_width, slot.y + 85}; }

TextStyle at_scale(double scale, double line_height = full_size_label.line_height) {
    TextStyle style = full_size_label;
    style.scale = scale;
    style.line_height = line_height;
    style.wrap_width = 2 * label_half_width / scale;
    return style;
}

// Whether the name is written whole in its column at that size: no word broken, and two lines at most.
bool fits_across(std::string_view name, const TextStyle& style) {
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        if (text_size(name.substr(start, end - start), {.font = style.font}).x > style.wrap_width) return false;
        start = end + 1;
    }
    const Rect ink = text_ink(0, 0, name, style);
    return text_size(name, style).y <= label_lines * style.line_height && ink.left >= -label_half_width &&
           ink.right <= label_half_width;
}

// The largest size at which the name fits its column, in steps of 2%, and not below the least.
double largest_fitting_scale(std::string_view name) {
    constexpr int steps = static_cast<int>((1 - item_label_least_scale) / 0.02 + 0.5);
    int step = 0;
    while (step < steps && !fits_across(name, at_scale(1 - 0.02 * step))) ++step;
    return 1 - 0.02 * step;
}

// What is worked out for the names of the language on screen, and for the row that the bar shows.
struct ItemLabels {
    std::optional<unsigned> language;  // the translation that they were worked out in
    std::map<Item, std::string> names;
    std::map<std::string, double, std::less<>> scales;          // at which each name fits its column
    std::optional<std::array<Item, inventory_size>> row_items;  // that the row was laid out for
    std::array<ItemLabel, inventory_size> row;

    void follow_language() {
        if (language != translation_generation()) *this = {.language = translation_generation()};
    }
    double scale_of(const std::string& name) {
        const auto [found, is_new] = scales.try_emplace(name);
        if (is_new) found->second = largest_fitting_scale(name);
        return found->second;
    }
    const std::string& name_of(Item item) {
        const auto [found, is_new] = names.try_emplace(item);
        if (is_new) found->second = translate(get_item_description(item));
        return found->second;
    }
};

ItemLabels& item_labels() {
    ItemLabels& labels = game().state<ItemLabels>();
    labels.follow_language();
    return labels;
}

// The row is laid out anew only when what the bar holds changes; the held item's name keeps its place in it.
const std::array<ItemLabel, inventory_size>& labels_of_row(const std::array<Handle<items>, inventory_size>& slots) {
    ItemLabels& labels = item_labels();
    std::array<Item, inventory_size> holds{};
    for (int i = 0; i < inventory_size; ++i) holds[i] = slots[i] ? slots[i].get()->item_id : Item::none;
    if (labels.row_items != holds) {
        std::array<std::string, inventory_size> names;
        for (int i = 0; i < inventory_size; ++i) {
            if (holds[i] != Item::none) names[i] = labels.name_of(holds[i]);
        }
        labels.row = lay_out_item_labels(names, 0);
        labels.row_items = holds;
    }
    return labels.row;
}

void move_across(ItemLabel& label, double by) {
    label.at.x += by;
    label.ink.left += by;
    label.ink.right += by;
}

// Slides the names along the row, as little as it takes, to keep them clear of the dividers and no nearer each other
// than two full columns are. False when they are too wide for that.
bool spread_along_the_row(std::array<ItemLabel, inventory_size>& row) {
    double least_left = divider_left + divider_margin;
    for (ItemLabel& label : row) {
        if (label.ink.empty()) continue;
        move_across(label, std::max(0.0, least_left - label.ink.left));
        least_left = label.ink.right + label_gap;
    }
    double most_right = divider_right - divider_margin;
    for (ItemLabel& label : std::views::reverse(row)) {
        if (label.ink.empty()) continue;
        move_across(label, -std::max(0.0, label.ink.right - most_right));
        most_right = label.ink.left - label_gap;
    }
    const auto first = std::ranges::find_if(row, [](const ItemLabel& label) { return !label.ink.empty(); });
    return first == row.end() || !less(first->ink.left, divider_left + divider_margin);
}

}  // namespace

std::array<ItemLabel, inventory_size> lay_out_item_labels(const std::array<std::string, inventory_size>& names,
                                                          double bar_y) {
    ItemLabels& known = item_labels();
    // One size for the row: the largest at which each of its names fits.
    TextStyle style = at_scale(1);
    for (const std::string& name : names) {
        if (!name.empty()) style = at_scale(std::min(style.scale, known.scale_of(name)));
    }
    // One baseline: the first lines of all lie on it, and the ink of all of them in the middle of the room.
    const Rect room = label_room({0, bar_y + inventory::slot_top_offset});
    const auto all_ink = [&] {
        Rect ink;
        for (const std::string& name : names) {
            if (!name.empty()) ink = ink.joined(text_ink(0, 0, name, style));
        }
        return ink;
    };
    while (all_ink().height() > room.height() - 2 * label_margin && style.line_height > least_line_height) {
        style.line_height -= 0.5;
    }
    while (all_ink().height() > room.height() - 2 * label_margin && style.scale > item_label_least_scale + 0.001) {
        style = at_scale(style.scale - 0.02, style.line_height);
    }
    const auto laid_out = [&] {
        const double top = room.centre().y - all_ink().centre().y;
        std::array<ItemLabel, inventory_size> row;
        for (int slot = 0; slot < inventory_size; ++slot) {
            const Point place = slot_place(slot) + Point{0, bar_y};
            const Point at{place.x, top};
            row[slot] = {style, at, label_room(place), text_ink(at.x, at.y, names[slot], style)};
        }
        return row;
    };
    // Each under its slot's middle, unless a long one at an end comes near a divider: then it and its neighbours make
    // way. Where they cannot, the row is written smaller, with its lines broken as they were, rather than crowded.
    std::array<ItemLabel, inventory_size> row = laid_out();
    while (!spread_along_the_row(row) && style.scale > item_label_least_scale + 0.001) {
        style.scale -= 0.02;
        row = laid_out();
    }
    return row;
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
    const ItemLabel& label = labels_of_row(slots)[slot.slot_id];
    TextStyle style = label.style;
    style.alpha = slot.fade_in_level;
    draw_text(label.at.x, label.at.y + at.y - inventory::slot_top_offset, item_labels().name_of(slot.item_id), style);
}

}  // namespace vm
