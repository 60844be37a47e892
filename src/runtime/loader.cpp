/*
 * Runs the loading room as a chain of alarms. The loader queues the sprites of the global group
 * and of the level being entered, then each pump draws one more frame and lifts the mask, until
 * the light appears and a last alarm changes the room. The groups are attached to the calling
 * entity, so the loader_* functions that use them must all run with the same self(), and a group
 * has to be created before it is filled or read.
 */
#include "runtime/loader.h"

#include "platform/engine.h"
#include "runtime/room_changes.h"

namespace vm {
namespace {

enum Alarm { pump_alarm, leave_alarm, global_audio_alarm };

constexpr double loading_speed = 999;  // frames a second
constexpr int pump_delay = 3;
constexpr int global_audio_delay = 10;
constexpr int light_frames = 25;

constexpr double mask_start_y = 320;
constexpr double mask_travel = 576;
constexpr double mask_last_jump = 20;
constexpr Point light_position{683, 384};

struct Configuration {
    LevelIndex level;
    void (*configure)();
    std::string_view group;
};

// The second cutscene leads into chapter 4 without a loading room, so it brings all of that chapter along.
constexpr Configuration configurations[] = {
    {"prologue", loader_configuration_player_prologue, "prologue"},
    {"1", loader_configuration_player_level_1, "1"},
    {"cs1", loader_configuration_player_level_cs1, "cs1"},
    {"2", loader_configuration_player_level_2, "2"},
    {"3", loader_configuration_player_level_3, "3"},
    {"cs2", loader_configuration_player_level_4, "4"},
    {"4", loader_configuration_player_level_4, "4"},
};

struct GroupTable {
    ByName<SpriteList> groups;
};

ByName<SpriteList>& callers_groups() { return self().attached<GroupTable>().groups; }

SpriteList& group_named(std::string_view name) {
    const auto found = callers_groups().find(name);
    if (found == callers_groups().end()) fatal("The loader has no sprite group \"{}\"", name);
    return found->second;
}

// The global group is queued first, so its sprites are drawn first. A level without a row, such as
// "5", gets that group alone. Each row's configure() must run before its group is read, since
// reading a missing group is fatal.
void load_configurations(LevelIndex level) {
    loader_init();
    loader_configuration_global();
    loader_populate_with_group(loader_get_group("global"));
    for (const Configuration& row : configurations) {
        if (row.level != level) continue;
        row.configure();
        loader_populate_with_group(loader_get_group(row.group));
    }
}

void put_mask_at(double y) {
    with<loader_black_mask>([y](Entity& mask) { mask.y = y; });
}

}  // namespace

// The queue has to be filled before the first frame is shown and before the travel is divided by
// total. The global group keeps both from meeting an empty queue.
void loader::create() {
    remembered_speed_ = game().speed;
    game().speed = loading_speed;
    game().pointer_sprite.clear();
    game().system.show_system_pointer(false);

    previous_level = previous_level_get();
    current_level = current_level_get();
    load_configurations(return_index_based_on_room_id(current_level));

    show_current_frame();
    loader_mask_move_by = mask_travel / total;
    set_alarm(pump_alarm, pump_delay);
    // Leaving comes at least 25 steps after the first pump, so this alarm, at 10, goes off before
    // the room changes.
    set_alarm(global_audio_alarm, global_audio_delay);
}

void loader::alarm(int number) {
    switch (number) {
        case pump_alarm: return pump();
        case leave_alarm: return go_to_room(previous_level, current_level);
        case global_audio_alarm: return loader_global_audio();
    }
}

void loader::show_current_frame() {
    set_sprite(preload_for_cutscene.at(currentSpriteId)->name);
    hold_frame(currentImageId);
}

// The frame shown by create() counts as the first. With sprites of 2 and 1 frames, total is 3: two
// pumps show the other two frames and the third finishes. Testing done before moving on keeps
// currentSpriteId inside the list, and returning without a new alarm ends the chain.
void loader::pump() {
    if (++done >= total) return finish();

    if (currentImageId + 1 >= sprite()->frame_count()) {
        ++currentSpriteId;
        currentImageId = 0;
        show_current_frame();
        debug_log("Loader: preloading sprite: {}", sprite()->name);
    } else {
        ++currentImageId;
        show_current_frame();
        debug_log("Loader: processing sprite's {} image index: {}", sprite()->name, currentImageId);
    }
    set_alarm(pump_alarm, 1);
    put_mask_at(mask_start_y - done * loader_mask_move_by);
}

// Here done equals total, so the mask ends at 320 - 576 - 20 = -276. The speed is restored before
// the light appears, so that its 25 frames pass at the game's normal pace.
void loader::finish() {
    put_mask_at(mask_start_y - done * loader_mask_move_by - mask_last_jump);
    game().speed = remembered_speed_;
    instance_create<loading_light>(light_position.x, light_position.y, "Loading_light");
    set_alarm(leave_alarm, light_frames);
}

void loader_init() { callers_groups().clear(); }

// Creating a group that already exists empties it.
void loader_create_group(std::string_view group) { callers_groups()[std::string(group)] = {}; }

// The group holds pointers and owns nothing, so the sprites must outlive it.
void loader_add_group_sprite(std::string_view sprite, std::string_view group) {
    group_named(group).push_back(&sprite_named(sprite));
}

const SpriteList& loader_get_group(std::string_view group) { return group_named(group); }

void loader_group_print(std::string_view group) {
    for (const Sprite* sprite : loader_get_group(group)) debug_log("{}", sprite->name);
}

// The cast stops any other entity from calling this. total grows by frames, not by sprites,
// because a pump handles one frame.
void loader_populate_with_group(const SpriteList& sprites) {
    auto* caller = dynamic_cast<loader*>(&self());
    if (!caller) fatal("\"{}\" is not the loader", self().kind());

    for (const Sprite* sprite : sprites) {
        caller->preload_for_cutscene.push_back(sprite);
        caller->total += sprite->frame_count();
    }
}

// Goes from the last index down, so that a removal does not shift the entries still to be visited.
void audio_flush() {
    for (int index = sounds().count() - 1; index >= 0; --index) sounds().unregister(sounds().name_at(index));
}

}  // namespace vm
