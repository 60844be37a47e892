// Two screens that ask how much help the player wants. No road of this episode leads to them.

#include "frontend/screens.h"

namespace vm {
namespace {

// One row is both a button and its effect: pressing the button stores difficulty and
// next_hint_timer as savefile globals, then loads room.
struct OptionRow {
    std::string_view kind;
    std::string_view text_key;
    int difficulty;
    int next_hint_timer;
    std::string_view room;
    // Translation keys, indexed 0 to 2 by DescriptionLine. The how_to_play row leaves them empty,
    // since DescriptionLine searches only difficulties.
    std::array<std::string_view, 3> description;
};

constexpr OptionRow difficulties[] = {
    {"difficulty_selector_easy",
     "difficulty_easy_label",
     0,
     200,
     "prologue",
     {"difficulty_easy_desc_line_1", "difficulty_easy_desc_line_2", "difficulty_easy_desc_line_3"}},
    {"difficulty_selector_normal",
     "difficulty_normal_label",
     1,
     500,
     "prologue",
     {"difficulty_normal_desc_line_1", "difficulty_normal_desc_line_2", "difficulty_normal_desc_line_3"}},
    {"difficulty_selector_hard",
     "difficulty_hard_label",
     2,
     1200,
     "prologue",
     {"difficulty_hard_desc_line_1", "difficulty_hard_desc_line_2", "difficulty_hard_desc_line_3"}},
};
// Stores the same two values as the easy row, 0 and 200, but goes to level_1_0 instead of the
// prologue.
constexpr OptionRow how_to_play{"how_to_play_selector_yes", "difficulty_easy_label", 0, 200, "level_1_0", {}};

struct Option : menu_button_parent {
    explicit Option(const OptionRow& option) : menu_button_parent(option.text_key), row(option) {}

    // Both globals are set before savegame_global, so the save already holds them when the room
    // change begins.
    void activate() override {
        play_menu_click();
        set_savefile_global("difficulty", row.difficulty);
        set_savefile_global("next_hint_timer", row.next_hint_timer);
        savegame_global();
        go_to_room_with_loader("none", row.room);
    }

    OptionRow row;
};

// One line about the option under the pointer.
struct DescriptionLine : Entity {
    explicit DescriptionLine(int index) : line(index) {}

    void step() override {
        // The cast is unchecked. It holds because each kind in difficulties is registered as an
        // Option, which derives from menu_button_parent; a row registered as another type would
        // break it. With the pointer on the normal button, the line with index 1 shows
        // difficulty_normal_desc_line_2; with no button hovered the text is emptied.
        const auto hovered = std::ranges::find_if(difficulties, [](const OptionRow& row) {
            return static_cast<const menu_button_parent&>(the(row.kind)).hover;
        });
        text = hovered == std::end(difficulties) ? "" : translate(hovered->description[line]);
    }

    void draw() override {
        TextStyle style = title_style;
        style.line_height = 1;
        style.wrap_width = 2500;
        style.scale = 0.5;
        draw_text(x, y, text, style);
    }

    int line;
    std::string text;
};

}  // namespace

void register_difficulty_selectors(Content& content) {
    content.add_row<menu_titles_parent>("difficulty_selector_title", {}, "difficulty_label");
    for (const OptionRow& row : difficulties) content.add_row<Option>(row.kind, {}, row);
    // The kind names count from 1 and the index from 0, so line_1 reads description[0].
    content.add_row<DescriptionLine>("difficulty_selector_desc_text_line_1", {}, 0);
    content.add_row<DescriptionLine>("difficulty_selector_desc_text_line_2", {}, 1);
    content.add_row<DescriptionLine>("difficulty_selector_desc_text_line_3", {}, 2);

    content.add_row<menu_titles_parent>("how_to_play_selector_title", {}, "how_to_play_selector_title_label");
    content.add_row<Option>(how_to_play.kind, {}, how_to_play);
}

}  // namespace vm
