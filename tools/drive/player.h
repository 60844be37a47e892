#pragma once

#include <optional>

#include "drive/stage.h"
#include "play/play.h"

namespace vm::drive {

// What the player set out to do cannot be done just now. The game itself is unharmed.
struct CannotAct : FatalError {
    using FatalError::FatalError;
};

// Acts on the game through taps alone, as a player does, or throws CannotAct.
class Player {
public:
    explicit Player(Stage& stage) : stage_(stage) {}

    // Taps the entity where it takes presses. `nth` counts from 1.
    void press(std::string_view kind, int nth = 1);
    // Goes to the thing and taps its icon; in a close-up, the thing itself.
    void use(std::string_view kind, Item item = Item::none);
    void select(Item item);
    void walk(double room_x);
    // One tap on the scene at that x, near her, and a wait until she stands still wherever the walk ends.
    void step_to(double room_x);
    // Taps until the planet stands within a degree or two of that angle.
    void turn(double angle);
    // Waits for a conversation and taps through it.
    void read();

    // The most frames that any of these waits.
    int patience = 6000;

private:
    void approach(std::string_view kind);
    void head_for(double room_x);
    void stand_still();
    void tap_scene(double gui_x);
    void wait_for_bar();

    Stage& stage_;
};

// The GUI point at which a tap presses the entity, and as few others as can be. None when that is off the screen.
std::optional<Point> press_point(const Entity& entity);
// The same for a pop-up icon of any thing of the kind, clear of the bar.
std::optional<Point> icon_point(std::string_view kind);

// Whether the player may act: nothing is switched off, and no conversation, pause or fade is running.
bool is_free();

}  // namespace vm::drive
