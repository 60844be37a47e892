#pragma once

// Longer exchanges, shown a page at a time in a window at the top of the screen. The GUI is off while one runs, and
// on when it has ended.

#include "runtime/runtime.h"

namespace vm {

// The frames of spr_avatars.
enum class Avatar { tavi_awake, tavi_dreaming, mother, moon_healed, moon_sad, oneiromancer };

struct ConversationEntry {
    std::string key;
    Avatar avatar;
};
using Conversation = std::vector<ConversationEntry>;

// conversation({{"mother_to_tavi_loop", Avatar::mother}}). It is dropped when another is running.
void conversation(Conversation list);
bool conversation_check();

// The same, built up entry by entry in the caller.
void conversation_init();
void conversation_add(std::string_view key, Avatar avatar);
void conversation_play();

// Both follow the top centre of the view.
struct conversation_parent : Kind<"conversation_parent"> {
    void follow_view();
};

// Exists just as long as a conversation runs. Its mask is the window, and a press on it removes the front page.
struct conversation_controller : Kind<"conversation_controller", conversation_parent> {
    Conversation list;

    void create() override;
    void destroyed() override;
    void left_pressed() override;
    void step() override;
};

struct conversation_dialog : Kind<"conversation_dialog", conversation_parent> {
    std::string text;
    std::optional<Avatar> avatar_id;

    void create() override;
    void end_step() override { follow_view(); }
    void draw_gui() override;
};

// Null between two entries.
conversation_dialog* front_conversation_page();

// What a conversation leaves in the entity that started it, as entity.attached<Speaker>().
struct Speaker {
    Handle<conversation_controller> dialog_controller;
    Conversation conversation_holding_var;
};

void create_conversation_dialog(std::string_view words, Avatar avatar);
// A text that is too tall for the window is split, with "…" on both sides of each break.
std::vector<std::string> conversation_pages(std::string_view words);
// The longest beginning that fits a page and ends in a space; without one, as many whole characters as fit.
std::string_view trim_to_conversation_window_size(std::string_view words);

}  // namespace vm
