#pragma once

// What Tavi carries, the bar that shows it, and the one item that she holds ready.

#include "play/interactive.h"

namespace vm {

// While the bar is shown, taps above this GUI y are its own.
inline constexpr double bar_zone_height = 200;

// The held item, for a click script to switch on. It logs; holding_item() does not.
Item selected_item();
inline bool holding_item() { return globals().g_selected_item != Item::none; }
inline void clear_selected_item() { globals().g_selected_item = Item::none; }

// Neither saves. An item that she has already counts as picked up; false when the bar is full.
bool pickup_item(Item item);
// Closes the gap that it leaves.
void drop_item(Item item);

// The text key of its name; empty for what is no item.
std::string_view get_item_description(Item item);
// How the items' names are written under their pictures in the bar. A row shares one size and one baseline: the
// largest size at which each of its names keeps to two lines within its slot's column, with no word broken, and at
// which the row keeps clear of the dashed dividers at its ends without its names crowding, but never below
// `item_label_least_scale` of the bar's size. A long name at an end makes way for the divider, and its neighbours for
// it.
inline constexpr double item_label_least_scale = 0.78;
struct ItemLabel {
    TextStyle style;
    Point at;   // the top of its first line, at its middle, in GUI coordinates
    Rect room;  // its slot's column, between the pocket and the bar's lower edge
    Rect ink;   // where its glyphs fall
};
// The names by slot, an empty one for an empty slot, in the bar whose top is at that GUI y.
std::array<ItemLabel, inventory_size> lay_out_item_labels(const std::array<std::string, inventory_size>& names,
                                                          double bar_y);

bool inventory_show_check();
// Whether the pointer is within the top 200 px of the view.
bool inventory_mouse_hover_check();
bool pointer_on_shown_bar();

// A chapter supplies the script of a pair of items that combine, under the name that the bar's table has for it.
void add_combination_script(Content& content, std::string_view name, std::function<void()> script);

// One slot's hit area in the room. The bar draws what it holds.
struct items : Kind<"items", parent_item> {
    static constexpr int combine_alarm = 0;

    int slot_id = 0;
    Item item_id = Item::none;
    double fade_in_level = 1;
    int fade_in_delay_timer = 0;
    std::string action_obj;  // the kind of its action icon, if any

    void create() override;
    void alarm(int number) override;
    void left_pressed() override;
    void step() override;
};

// The slot of the held item, or null.
items* get_obj_item_id_of_selected_item();

class inventory : public Kind<"inventory"> {
public:
    enum State { hidden, shown };
    static constexpr int deselect_alarm = 1;
    static constexpr double draw_items_start = 245;
    static constexpr double draw_items_distance = 130;
    static constexpr double slot_top_offset = 50;
    static constexpr double hidden_y = -210;

    double inventory_current_y_position = hidden_y;  // the HUD's buttons ride on it
    std::array<Handle<items>, inventory_size> slots;

    void create() override;
    void alarm(int) override { clear_selected_item(); }
    void step() override;
    void draw_gui() override;

private:
    void draw_picture(const items& slot, Point at) const;
    void draw_label(const items& slot, Point at) const;
};

// Keeps an entity, in the room, under a picture that rides on the bar at that place of a layout that wide.
void follow_bar(Entity& entity, Point place, double layout_width = 1366);

// The pointer: it selects items, combines them and lets go of them.
struct mouse_cursor_controller : Kind<"mouse_cursor_controller"> {
    int default_room_cursor = 2;

    void create() override { visible = false; }
    void key_pressed(Key key) override;
    void global_left_pressed() override;
    void global_right_pressed() override;
    void step() override;
};
void cursor_room_default_set(int state);
// The game's own pointer picture on a desktop, none on a phone, and never the system's.
void show_game_pointer();

// A small button on an item's slot. No item of this episode has one.
struct action_icon_parent : Kind<"action_icon_parent"> {
    Item item_id = Item::none;
    Handle<items> slot;

    void step() override;
};
void add_trigger_to_item(Item item, std::string_view action_kind);

}  // namespace vm
