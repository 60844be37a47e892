#pragma once

// The pause icon of every gameplay room, and the two screens that it puts over the frozen world.

#include "frontend/screens.h"

namespace vm {

class pause_game : public Kind<"pause_game">, public Pauser {
public:
    enum { resume_alarm, input_alarm, bare_pause_alarm };

    void create() override;
    void alarm(int number) override;
    void key_pressed(Key key) override;
    void left_pressed() override;
    void step() override;
    void draw() override {}
    void draw_gui() override;

private:
    bool may_pause() const;
    bool takes_press() const;
    void open_menu(bool with_click);
    void pause_without_menu();
    void save_and_take_input();
    void resume();
    void give_input_back();

    // As the pause found them.
    bool input_was_on_ = true;
    bool gui_was_on_ = true;
};

void create_pause_menu();
// Removes whichever of the two screens is up.
void destroy_pause_menu();
void create_pause_settings();
void destroy_pause_settings();

inline void pause_game_log() { debug_log("pause game"); }
inline void unpause_game() { debug_log("unpause game"); }

}  // namespace vm
