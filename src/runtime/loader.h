#pragma once

// The loading room. It registers the sounds of the level about to be entered, and draws each frame of that level's
// sprite list once, which brings their texture groups into video memory before play starts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/world/entity.h"
#include "runtime/levels.h"

namespace vm {

using SpriteList = std::vector<const Sprite*>;

class loader : public Kind<"loader"> {
public:
    void create() override;
    void alarm(int number) override;

    std::string previous_level;
    std::string current_level;
    SpriteList preload_for_cutscene;
    int total = 0;  // frames of all those sprites
    int done = 0;
    std::size_t currentSpriteId = 0;
    int currentImageId = 0;
    double loader_mask_move_by = 0;  // px a frame

private:
    void show_current_frame();
    void pump();
    void finish();

    double remembered_speed_ = 0;
};

// Covers the loading picture, and rises off it as the work is done.
struct loader_black_mask : Kind<"loader_black_mask"> {};
struct loading_light : Kind<"loading_light"> {};

// The caller's named groups of sprites. Using a group that was not created is fatal.
void loader_init();
void loader_create_group(std::string_view group);
void loader_add_group_sprite(std::string_view sprite, std::string_view group);
const SpriteList& loader_get_group(std::string_view group);
void loader_group_print(std::string_view group);
// Appends them to the work of the caller, which is the loader.
void loader_populate_with_group(const SpriteList& sprites);

// Each registers its sounds and creates its group: "global", "prologue", "1", "cs1", "2", "3" and "4".
void loader_configuration_global();
void loader_configuration_player_prologue();
void loader_configuration_player_level_1();
void loader_configuration_player_level_cs1();
void loader_configuration_player_level_2();
void loader_configuration_player_level_3();
void loader_configuration_player_level_4();
// Registers the sounds of Tavi's own movement, which every level has.
void loader_global_audio();

// Unregisters every sound.
void audio_flush();

}  // namespace vm
