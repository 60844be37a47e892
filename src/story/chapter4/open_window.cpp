// The bedroom's window from close by, open on the night of the anniversary. There is nothing left to solve here.

#include "story/chapter4/chapter4.h"

namespace vm {
namespace {

constexpr Remark remarks[] = {
    {"4_1_2_dream_catcher_hanger", "4_1_2_dream_catcher_hanger_click", "bt_1_click_on_dream_catcher_hanger"},
    {"4_1_2_sad_teddy_bear", "4_1_2_sad_teddy_bear_click", "bt_1_click_on_sad_teddy_bear"},
    {"4_1_2_window_mask", "4_1_2_open_window", "bt_1_click_on_open_window"},
};

// The hook hangs in the window, so a tap on it presses both. Its caption is the one that stays.
struct room_4_1_2_dream_catcher_hanger : Kind<"4_1_2_dream_catcher_hanger", parent_item> {
    void create() override {
        parent_item::create();
        priority = Priority::high;
        highlight_enabled = false;
    }
    void left_pressed() override { say_remark(remarks, "4_1_2_dream_catcher_hanger_click"); }
};

struct room_4_1_2_sad_teddy_bear : Kind<"4_1_2_sad_teddy_bear", parent_item> {
    void create() override {
        parent_item::create();
        hold_frame(0);
        highlight_enabled = false;
    }
    void left_pressed() override { say_remark(remarks, "4_1_2_sad_teddy_bear_click"); }
};

struct room_4_1_2_window_mask : Kind<"4_1_2_window_mask", parent_item> {
    void left_pressed() override { say_remark(remarks, "4_1_2_open_window"); }
};

struct room_4_1_2_window_frame : Kind<"4_1_2_window_frame", highlight_obj_parent> {
    void create() override {
        hold_frame(1);
        highlight_enabled = false;
    }
};

struct level_4_1_2_controller : Kind<"level_4_1_2_controller"> {
    void create() override {
        enable_gui();
        enable_cursor();
    }
};

}  // namespace

void register_open_window(Content& content) {
    content.add<level_4_1_2_controller>();
    content.add<room_4_1_2_dream_catcher_hanger>("spr_1_0_2_dream_catcher_hanger");
    content.add<room_4_1_2_sad_teddy_bear>("spr_1_0_2_sad_teddy_bear");
    content.add<room_4_1_2_window_mask>("spr_4_1_2_window_mask");
    content.add<room_4_1_2_window_frame>("spr_1_0_2_window_frame");
}

}  // namespace vm
