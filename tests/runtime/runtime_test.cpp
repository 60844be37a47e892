#include "runtime_test.h"

namespace vm {
namespace {

struct StandIn : Entity, Walker {
    // Keeps a plain pointer, so the list must outlive the entity.
    explicit StandIn(std::vector<std::string>* notes) : calls(notes) {}
    void create() override { calls->emplace_back(kind()); }

    std::vector<std::string>* calls;
};

constexpr std::string_view higher_kinds[] = {
    play_kind::player,
    play_kind::interactive,
    play_kind::walk_mark,
    play_kind::static_run_mark,
    play_kind::pop_up_icon,
    play_kind::small_icon,
    play_kind::conversation,
    "mouse_controller_parent",
    "riddle_mouse_controller",
    "globe_movement_mouse_controller",
    "normal_movement_mouse_controller",
    "inventory",
    "diary_controller",
    "hint_timer_calculator",
    "mouse_cursor_controller",
    "steam_screenshot_controller",
    "steam_achievements_controller",
    "ads_cta_controller",
    "rating_request_controller",
    "mobile_achievement_controller",
    "savefile_controller",
};

}  // namespace

RuntimeTest::RuntimeTest() {
    content = {};
    register_runtime(content);
    content.add<actor>();
    for (const std::string_view kind : higher_kinds) add_stand_in(kind);

    content.start_up.push_back([this] {
        // Makes a hook that adds the name to calls when it runs. It holds the fixture's address,
        // so the fixture must outlive the hooks.
        const auto noting = [this](const char* name) { return [this, name] { calls.emplace_back(name); }; };
        runtime_hooks() = {
            .disable_gui = [] { globals().g_gui_enabled = false; },
            .enable_gui = [] { globals().g_gui_enabled = true; },
            .disable_cursor = [] { globals().g_cursor_enabled = false; },
            .enable_cursor = [] { globals().g_cursor_enabled = true; },
            .create_gui = noting("create_gui"),
            .create_riddle_go_back_gui = noting("create_riddle_go_back_gui"),
        };
    });

    add_room({.name = "splash", .creation_code = "splash"});
    add_room({.name = "menu", .creation_code = "menu"});
}

void RuntimeTest::add_stand_in(std::string_view kind) { content.add_row<StandIn>(kind, {}, &calls); }

// Takes the room by value because it adds the object manager to the room's objects.
void RuntimeTest::add_gameplay_room(TestRoom room) {
    room.objects += point("object_manager", off_stage, off_stage);
    room.creation_code = "at_each_room_start";
    add_room(room);
}

void RuntimeTest::boot() { start("splash"); }

void RuntimeTest::choose_slot(int slot) {
    set_savefile_settings("current_savefile", slot);
    savegame_settings();
    create_and_load_savefile();
}

void RuntimeTest::begin_in(TestRoom room) {
    add_gameplay_room(room);
    boot();
    choose_slot(1);
    // Drops what booting and choosing the slot noted, so that calls holds this room's entries
    // alone even when a test begins several rooms in turn.
    calls.clear();
    go_to_room("none", room.name);
    game().settle();
}

// Tests the condition before each frame, so one that already holds gives 0. One that stays false
// gives 2000, which fails the caller's comparison instead of hanging.
int RuntimeTest::frames_until(const std::function<bool()>& condition) {
    constexpr int most = 2000;
    int count = 0;
    for (; count < most && !condition(); ++count) frames();
    return count;
}

// Uses a new Disk, so the answer does not depend on a replacement that a test has put in disk.
bool RuntimeTest::file_exists(std::string_view name) const { return Disk().exists(Files::join(folder(), name)); }

}  // namespace vm
