#pragma once

// Tavi's remarks: a bubble beside her in a walking room, and a caption at the bottom of a close-up.

#include "play/interactive.h"

namespace vm {

// At most one exists. Its position is the bottom corner at which its tail sits.
class text : public Kind<"text"> {
public:
    enum class Type { right, left, riddle };
    static constexpr int linger_alarm = 0;
    static constexpr int removable_alarm = 1;

    Type dialog_type = Type::right;
    std::string words;
    bool removable = false;  // the tap that made it does not remove it
    bool expire = false;
    int expire_time_out = 125;
    Priority text_priority = Priority::normal;

    double margin = 0;
    double font_size = 0;
    double line_break_height = 0;
    double max_length = 0;
    double text_width = 0;
    double text_height = 0;
    double box_width = 0;
    double box_height = 0;

    void create() override;
    void alarm(int number) override;
    void global_left_pressed() override;
    void step() override;
    void draw() override;

    TextStyle style() const;
    // Where it is drawn: grown as far as the view is zoomed out, and moved as far as it must to be seen whole.
    Rect box_in_view() const;
};

// With the calling thing's priority. Nothing is shown in a cutscene.
void player_speak(std::string_view key);
// For an item that does not fit.
void get_use_sth_on_item_random();

text& text_small(std::string words);
// Null when a caption of higher priority has only just appeared.
text* text_riddle(std::string words, Priority priority);

}  // namespace vm
