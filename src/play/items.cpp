// The item model: names, picking up and dropping, selecting and combining.

#include <utility>

#include "play/gui.h"
#include "play/inventory.h"
#include "play/speech.h"

namespace vm {
namespace {

// Keeps the bar's slots, the held item and the savefile's inventory variables in step. A press in
// the bar's zone takes up the item of the slot under the pointer, or sends the held one to another
// slot, whose alarm looks the pair up and runs its script. Scripts are registered at start-up by
// name, and the name in the pair table is the link between the two. Picking up fills the first
// empty slot, and dropping shifts later items left. The text keys here are indexed by the number
// of an Item, so their order must follow that enum.
constexpr std::array<std::string_view, item_count> descriptions{
    "item_desc_dream_catcher_broken",
    "item_desc_kite",
    "item_desc_water_jug",
    "item_desc_wooden_doll",
    "item_desc_missin_dream_catcher_piece",
    "item_desc_fixed_dream_catcher",
    "item_desc_kettle",
    "item_desc_kettle_with_water",
    "item_desc_window_key",
    "item_desc_kitchen_cloth",
    "item_desc_balloon",
    "item_desc_piece_of_wood",
    "item_desc_raven",
    "item_desc_hypnos_horn",
    "item_desc_izyda_antlers",
    "item_desc_tara_stone",
    "item_desc_grape",
    "item_desc_planet",
    "item_desc_burnt_doll",
    "item_desc_bucket",
    "item_desc_bucket_with_tears",
    "item_desc_well_lever",
    "item_desc_grape_from_raven",
    "item_desc_magic_fish",
    "item_desc_vine",
    "item_desc_star",
    "item_desc_planet_dreamcatcher_piece",
    "item_desc_fish_hook",
    "item_desc_rod_with_no_hook",
    "item_desc_candle",
    "item_desc_flower",
    "item_desc_onieromantie_image",
    "item_desc_piece_of_glass",
    "item_desc_planet_branch",
    "item_desc_planet_apple",
    "item_desc_apple_on_branch",
    "item_desc_sharp_branch",
    "item_desc_arrowhead",
    "item_desc_spike",
    "item_desc_pledge",
    "item_desc_missing_puzzle",
    "item_desc_roof_tops_star",
    "item_desc_feather",
    "item_desc_feather_with_ink",
    "item_desc_chisel",
    "item_desc_fishing_rod",
};

struct Combination {
    Item first;
    Item second;
    std::string_view script;
};

// The order within a pair does not matter, because combine() compares sorted pairs. Each script
// name must match one given to add_combination_script(), or using that pair is fatal.
constexpr Combination combinations[] = {
    {Item::water_jug, Item::kettle, "using_water_on_kettle"},
    {Item::missin_dream_catcher_piece, Item::dream_catcher_broken, "using_dream_catcher_piece_on_dream_catcher"},
    {Item::fish_hook, Item::magic_fish, "using_hook_on_riddle_fish"},
    {Item::pledge, Item::feather_with_ink, "using_feather_with_ink_on_pledge"},
    {Item::feather, Item::pledge, "using_feather_without_ink_on_pledge"},
    {Item::vine, Item::sharp_branch, "using_vine_on_sharp_branch"},
    {Item::chisel, Item::rod_with_no_hook, "using_chisel_hook_on_rod_no_hook"},
};

struct CombinationScripts {
    ByName<std::function<void()>> by_name;
};

void combine(Item held, Item other) {
    for (const auto& [first, second, script] : combinations) {
        // Sorting both sides makes the test symmetrical: kettle held over water_jug finds the same
        // row as water_jug held over kettle.
        if (std::minmax(first, second) != std::minmax(held, other)) continue;
        const auto& scripts = game().state<CombinationScripts>().by_name;
        const auto found = scripts.find(script);
        if (found == scripts.end()) fatal("There is no script \"{}\".", script);
        return found->second();
    }
    // Reached when no row matches. Both must be real items, so an empty hand or an empty slot gets
    // no reaction.
    if (held != Item::none && other != Item::none) get_use_sth_on_item_random();
}

// From the left.
std::vector<items*> slots() {
    std::vector<items*> all;
    for (Entity* slot : instances_of(items::kind_name)) all.push_back(static_cast<items*>(slot));
    return all;
}

items* slot_holding(Item item) {
    const auto all = slots();
    const auto found = std::ranges::find(all, item, &items::item_id);
    return found == all.end() ? nullptr : *found;
}

// Writes the slot and its savefile variable together. Changing item_id elsewhere without this
// would let the two disagree.
void put(items& slot, Item item) { savefile_inventory_vars()[slot.slot_id] = slot.item_id = item; }

void put_held_item_back() {
    // The slot is found through the held item, so this has to come before the selection is
    // cleared.
    if (items* slot = get_obj_item_id_of_selected_item()) slot->fade_in_level = 0;
    clear_selected_item();
}

}  // namespace

Item selected_item() {
    debug_log("exec selected_item id: {}", static_cast<int>(globals().g_selected_item));
    return globals().g_selected_item;
}

// Scans from the left and stops at the item itself or at the first empty slot, whichever comes
// first. This finds an item that she has because drop_item() leaves no gap before it.
bool pickup_item(Item item) {
    for (items* slot : slots()) {
        if (slot->item_id == item) return true;
        if (slot->item_id != Item::none) continue;
        put(*slot, item);
        slot->fade_in_delay_timer = 20;
        slot->fade_in_level = 0;
        return true;
    }
    return false;
}

void drop_item(Item item) {
    items* before = nullptr;
    for (items* slot : slots()) {
        if (slot->item_id == item) {
            put(*slot, Item::none);
            // The exchange empties action_obj and yields the old name as a temporary string. That
            // string lives until the end of the whole statement, so the view into it stays valid
            // during the call.
            if (!slot->action_obj.empty()) destroy_instance(std::string_view(std::exchange(slot->action_obj, {})));
            clear_selected_item();
        }
        // An emptied slot takes over its right neighbour's item and action icon kind, which
        // empties the neighbour in turn. With A, B, C and A dropped, B moves to the first slot,
        // then C to the second, and the third ends empty.
        if (before && before->item_id == Item::none) {
            put(*before, slot->item_id);
            put(*slot, Item::none);
            before->action_obj = std::exchange(slot->action_obj, {});
        }
        before = slot;
    }
}

// The holding_item() test matters: searching for Item::none would return the first empty slot
// instead of null.
items* get_obj_item_id_of_selected_item() { return holding_item() ? slot_holding(globals().g_selected_item) : nullptr; }

std::string_view get_item_description(Item item) {
    // Item::none has a key of its own and is answered before any index is formed. Other values
    // outside the table give an empty view.
    if (item == Item::none) return "item_desc_no_item";
    const auto index = static_cast<std::size_t>(item);
    return index < descriptions.size() ? descriptions[index] : std::string_view();
}

void add_combination_script(Content& content, std::string_view name, std::function<void()> script) {
    // The name is copied into a string, since the caller's view may not outlive this call. The
    // script is stored in the game's state when the start-up list runs, and a later registration
    // under the same name replaces the earlier one.
    content.start_up.emplace_back([key = std::string(name), script = std::move(script)] {
        game().state<CombinationScripts>().by_name[key] = script;
    });
}

void items::alarm(int) {
    // With the GUI disabled nothing is combined and the item stays held. Otherwise the hand is
    // emptied after the attempt, whether or not the pair matched.
    if (!globals().g_gui_enabled) return;
    combine(globals().g_selected_item, item_id);
    clear_selected_item();
}

void mouse_cursor_controller::global_left_pressed() {
    // At y 240 a press belongs to the room and leaves the held item alone, so it can still be used
    // there. At y 120 it is handled here.
    if (at_least(pointer_in_gui().y, bar_zone_height)) return;
    auto* slot = static_cast<items*>(instance_at(pointer_in_room(), items::kind_name));
    Item& held = globals().g_selected_item;
    if (held == Item::none) {
        if (!slot) return;
        debug_log("Using item id: {}", static_cast<int>(slot->item_id));
        held = slot->item_id;
    } else if (slot && slot->item_id != Item::none && slot->item_id != held) {
        debug_log("Using item (inventory) on item (hand): {} {}", static_cast<int>(slot->item_id),
                  static_cast<int>(held));
        perform(*slot, &Entity::alarm, items::combine_alarm);
    } else {
        // Covers a press beside the slots, on an empty slot or on the held item's own slot. In all
        // three the item goes back.
        put_held_item_back();
    }
}

// Unlike the left button, this has no zone test, so it lets go of the item wherever the pointer
// is.
void mouse_cursor_controller::global_right_pressed() { put_held_item_back(); }

void mouse_cursor_controller::key_pressed(Key key) {
    if (!globals().g_development_mode || key != Key{'C'}) return;
    if (!globals().g_cursor_enabled) return enable_gui();
    disable_cursor();
    disable_gui();
}

void mouse_cursor_controller::step() {
    move_to(pointer_in_room());
    show_game_pointer();
}

void cursor_room_default_set(int state) {
    with<mouse_cursor_controller>([&](auto& pointer) { pointer.default_room_cursor = state; });
}

void show_game_pointer() {
    game().pointer_sprite = is_phone(system_type()) ? "" : "spr_cursor_default";
    game().system.show_system_pointer(false);
}

void action_icon_parent::step() {
    // Looked up afresh each step, because dropping another item can shift this one to a different
    // slot.
    slot = slot_holding(item_id);
    if (const items* under = slot.get()) {
        // Scales the offset and the icon with the camera's width. At half the original width the
        // zoom is 0.5, and the icon sits 23.5 to the right of the slot and 23.5 above it.
        const double zoom = get_camera_w() / get_camera_org_w();
        move_to(under->position() + Point{47, -47} * zoom);
        set_scale(zoom);
    }
    const bool unusable = globals().g_first_person_view || globals().g_selected_item > Item::dream_catcher_broken;
    unusable ? instance_disable_collision_mask() : instance_enable_collision_mask();
}

void add_trigger_to_item(Item item, std::string_view action_kind) {
    items* slot = slot_holding(item);
    if (!slot) return;
    // Records the kind on the slot, which is how drop_item() later knows what to destroy. An item
    // that is not in the bar has already ended the call.
    slot->action_obj = action_kind;
    auto* icon = dynamic_cast<action_icon_parent*>(
        instance_create_layer_single(slot->x, slot->y, "GUI_inventory_items", action_kind));
    if (!icon) return;
    icon->visible = false;
    icon->item_id = item;
    icon->slot = slot;
}

}  // namespace vm
