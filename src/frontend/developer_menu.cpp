// Buttons that start any room directly, in the chosen slot as it stands. Only the development flag leads here.

#include "frontend/screens.h"

namespace vm {
namespace {

struct JumpRow {
    std::string_view kind;
    std::string_view room;
    std::optional<int> level_reached = {};
    void (*go)(std::string_view from, std::string_view to) = go_to_room_with_loader;
};

constexpr JumpRow jumps[] = {
    {"start_prologue", "prologue"},
    {"start_1_0", "level_1_0", 1},
    {"start_cutscene_1", "cutscene_1_0", 2},
    {"start_2_0", "level_2_0", 2},
    {"start_3_0", "level_3_0", 3},
    {"start_3_1", "level_3_1", 3},
    {"start_cutscene_2", "cutscene_2_0", 4},
    {"start_4_0", "level_4_0", 4},
    {"start_4_1", "level_4_1", 4},
    {"start_5_0", "level_5_0", 5},
    {"start_test_room", "test_room", {}, go_to_room},
    {"end_of_ep_1", "end_of_ep", {}, go_to_room},
};

struct Jump : Entity {
    explicit Jump(const JumpRow& jump) : row(jump) {}

    void left_pressed() override {
        if (!slot_is_chosen()) return;
        if (row.level_reached) set_savefile_global("level_reached", *row.level_reached);
        if (room_exists(row.room)) return row.go("none", row.room);
        // A room of the next episode: the chapter is noted, and the menu shows what it opens.
        savegame_global();
        room_goto("menu");
    }

    JumpRow row;
};

// Goes on where the slot stands.
struct start : Kind<"start"> {
    void left_pressed() override {
        if (!slot_is_chosen()) return;
        if (current_level_get() == "none") return go_to_room_with_loader("none", "level_1_0");
        go_to_room_with_loader(previous_level_get(), current_level_get());
    }
};

struct clear_saves : Kind<"clear_saves"> {
    void create() override { hold_frame(0); }

    void left_pressed() override {
        dev_clear_all_saves();
        hold_frame(1);
    }
};

struct test_room_controller : Kind<"test_room_controller"> {
    void step() override { skeleton_state_set(17); }
};

}  // namespace

void register_developer_menu(Content& content) {
    content.add<start>("spr_start");
    for (const JumpRow& row : jumps) content.add_row<Jump>(row.kind, fmt::format("spr_{}", row.kind), row);
    content.add<clear_saves>("spr_clear_saves");
    content.add<test_room_controller>();
}

}  // namespace vm
