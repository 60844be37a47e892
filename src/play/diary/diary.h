#pragma once

// Tavi's diary, the book of hints. It opens over the paused room and shows two cards a page.

#include "play/diary/hint_chain.h"
#include "play/interactive.h"

namespace vm {

// Builds the book while it is shown, and removes it while it is not.
struct diary_controller : Kind<"diary_controller", pause_obj_parent> {
    static constexpr int resume_alarm = 0;

    bool show_diary = false;

    void create() override;
    void alarm(int number) override;
    void key_pressed(Key key) override;
    void global_left_pressed() override;
    void step() override;
    void draw() override { pause_draw_background(get_camera_x(), get_camera_y()); }
};

// The press area under the icon that the item bar draws.
struct diary : Kind<"diary"> {
    static constexpr int open_alarm = 0;

    // The room's view, and the width that it was easing toward, while the book has the camera.
    double camera_view_width_holder = 0;
    double camera_zoom_holder = 0;

    void alarm(int number) override;
    void left_pressed() override;
    void right_pressed() override;
    void step() override;
    void draw() override {}
};

void enable_diary();
void disable_diary();
// In the first chapter she has to pick it up first.
bool has_diary();

int current_diary_page();
int get_level_start_page();
int get_current_max_page();
bool diary_page_is_turning();

// Where a page's content stands.
double get_page_left_x();
double get_page_left_y();
double get_page_right_x();
double get_page_right_y();

enum class PageSide { left, right };
enum class PageContent { text, hint };

// `content` is a text key or a card's kind.
void create_diary_page_content_left(std::string_view content, PageContent type);
void create_diary_page_content_right(std::string_view content, PageContent type);
// False while the pages are missing or turning. What stands there already is not made again.
bool create_diary_text_page_entry(std::string_view key, PageSide side);
bool create_diary_hint_page(std::string_view card_kind, PageSide side);

// The depth that lies so far in front of the paused room.
double diary_depth(double in_front);
// For the step of what lies on a page: it fades in, and out and away when a page turns.
void fade_with_page(Entity& content);

void register_diary(Content& content);

}  // namespace vm
