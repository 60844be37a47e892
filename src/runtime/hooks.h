#pragma once

// All that the runtime knows of the layers above it.

#include <functional>
#include <string_view>

#include "platform/engine.h"

namespace vm {

// Filled by the play layer, in a Content::start_up function.
struct RuntimeHooks {
    using Hook = std::function<void()>;

    Hook disable_gui;
    Hook enable_gui;
    Hook disable_cursor;
    Hook enable_cursor;
    Hook create_gui;
    Hook create_riddle_go_back_gui;
};

inline RuntimeHooks& runtime_hooks() { return game().state<RuntimeHooks>(); }

// run_hook(&RuntimeHooks::disable_gui)
void run_hook(RuntimeHooks::Hook RuntimeHooks::*hook);

// Makes, off stage, an entity that a room's set-up takes from a higher layer. With Copies::one, only when none exists.
enum class Copies { any, one };
void create_standard_entity(LayerOrDepth where, std::string_view kind, Copies copies = Copies::any);

// Kinds of the play layer that the runtime looks for.
namespace play_kind {
inline constexpr std::string_view player = "player_parent";
inline constexpr std::string_view interactive = "parent_item";
inline constexpr std::string_view walk_mark = "mouse_click";
inline constexpr std::string_view static_run_mark = "mouse_click_static";
inline constexpr std::string_view pop_up_icon = "mobile_interact_icon";
inline constexpr std::string_view small_icon = "small_icons_master_parent";
inline constexpr std::string_view conversation = "conversation_controller";
}  // namespace play_kind

// Picks the icon that pops up beside a thing.
enum class CursorKind { pointer = 132, take, use, look, go, zoom, talk };

// Inherited, beside its Kind<>, by a thing that Tavi can reach for.
struct Interactive {
    bool active = true;
    double interact_distance = 175;
    CursorKind cursor_to_use = CursorKind::look;
};

// Inherited, beside its Kind<>, by Tavi's body.
struct Walker {
    double player_speed = 9;  // px a step
};

}  // namespace vm
