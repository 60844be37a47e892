// One card for each chapter. A chapter that the slot has unlocked can be played again from its beginning.

#include "frontend/screens.h"

namespace vm {
namespace {

struct LevelRow {
    std::string_view kind;
    std::string_view is_level_unlocked_var;
    std::string_view is_level_done_var;
    std::string_view what_level_to_go;
    LevelIndex clear_level_savefile_index;
    int level_reached_index = 0;
    std::string_view sprite = "spr_select_level_later";
    LevelIndex cutscene = {};  // the one that opens the chapter
};

constexpr LevelRow first_level{"select_level_1",    "level_1_unlocked", "level_1_done", "level_1_0", "1", 1,
                               "spr_select_level_1"};
constexpr LevelRow other_levels[] = {
    {"select_level_2", "level_2_unlocked", "level_2_done", "cutscene_1_0", "2", 2, "spr_select_level_2", "cs1"},
    {"select_level_3", "level_3_unlocked", "level_3_done", "level_3_0", "3", 3, "spr_select_level_3"},
    {"select_level_4", "level_4_unlocked", "level_4_done", "cutscene_2_0", "4", 4, "spr_select_level_4", "cs2"},
    {"select_level_5", "level_5_unlocked", "level_5_done", "level_5_0", "5", 5},
    {"select_level_6", "level_6_unlocked", "level_6_done", "level_6_0", "6", 6},
    {"select_level_7", "level_7_unlocked", "level_7_done", "level_7_0", "7", 7},
    {"select_level_8", "level_9_unlocked", "level_9_done", "level_9_0", "9", 9},
    {"select_level_12", "level_12_unlocked", "level_12_done", "level_12_0", "12", 12},
    {"select_level_13", "level_13_unlocked", "level_13_done", "level_13_0", "13", 13},
    {"select_level_14", "level_14_unlocked", "level_14_done", "level_14_0", "14", 14},
    {"select_level_15", "level_15_unlocked", "level_15_done", "level_15_0", "15", 15},
    {"select_level_16", "level_16_unlocked", "level_16_done", "level_16_0", "16", 16},
};

struct select_level_button_parent : Kind<"select_level_button_parent"> {
    enum Frame { locked_frame, unlocked_frame, done_frame };

    explicit select_level_button_parent(const LevelRow& level) : row(level) {}

    void create() override { hold_frame(locked_frame); }

    void step() override {
        if (unlocked()) image_index = unlocked_frame;
        if (done()) image_index = done_frame;
        if (row.level_reached_index == 3) debug_log("{}", get_savefile_global(row.is_level_unlocked_var).to_string());
    }

    void left_pressed() override {
        if (slot_is_chosen() && !row.cutscene.empty()) clear_savefile(row.cutscene);
        if (!unlocked()) return;

        play_menu_click();
        send_slot_to_start();
        clear_savefile(row.clear_level_savefile_index);
        create_and_load_savefile();
        set_savefile_global("level_reached", row.level_reached_index);  // the room change saves it
        go_to_room_with_loader("none", row.what_level_to_go);
    }

    // Saved before the chapter's file is cleared: cut off in between, the slot starts the chapter again from its own
    // level map, and never goes on in a later room of it from the chapter's defaults. From chapter 4's bedroom, say,
    // there is no way back to the cemetery. The chapter reached may only grow here, and is rewound once the file is
    // cleared: a chapter finished in the old map goes on into the next.
    void send_slot_to_start() {
        rewind_tutorial();
        const int reached = get_savefile_global("level_reached").integer();
        set_savefile_global("level_reached", std::max(reached, row.level_reached_index));
        set_savefile_global("previous_level", "none");
        set_savefile_global("current_level", row.what_level_to_go);
        savegame_global();
    }

protected:
    bool unlocked() const { return slot_is_chosen() && get_savefile_global(row.is_level_unlocked_var) == 1; }
    bool done() const { return slot_is_chosen() && get_savefile_global(row.is_level_done_var) == 1; }
    virtual void rewind_tutorial() {}

    LevelRow row;
};

// It is never locked, so its two frames are playable and done.
struct FirstLevelButton : select_level_button_parent {
    FirstLevelButton() : select_level_button_parent(first_level) {}

    void step() override { image_index = done(); }

    void left_pressed() override {
        slot_is_chosen() ? select_level_button_parent::left_pressed() : room_goto("savefile_selector");
    }

    // The tutorial offers each thing at one stage only, so it has to start over with the chapter. Its stages move on
    // by the level's flags, so it also goes on from an old level map that a cut kept.
    void rewind_tutorial() override {
        if (!get_savefile_global("how_to_play_done")) set_savefile_global("how_to_play_stage", 0);
    }
};

}  // namespace

void register_level_select(Content& content) {
    content.add_row<menu_titles_parent>("select_level_title", {}, "select_level_label");
    content.add<select_level_button_parent>();
    content.add_row<FirstLevelButton>(first_level.kind, first_level.sprite);
    for (const LevelRow& row : other_levels) content.add_row<select_level_button_parent>(row.kind, row.sprite, row);
}

}  // namespace vm
