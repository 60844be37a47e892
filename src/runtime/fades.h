#pragma once

// Overlays that cover the whole view. "In" and "out" are said of the cover: a fade_in hides the room, and a fade_out
// reveals it. A fade advances when it is drawn.

#include <string_view>

#include "platform/world/entity.h"

namespace vm {

// A one-pixel tile that is kept stretched over the camera's view.
struct ViewCover : Entity {
    void create() override { fit_to_view(); }
    void step() override { fit_to_view(); }

protected:
    void fit_to_view();
    // Where the view is now, which may not be where it was in the step.
    void draw_over_view() const;
};

// Clears by `fade_speed` a frame, and then goes.
struct ClearingCover : ViewCover {
    double fade_speed = 0.05;

    void step() override;
    void draw() override;
};

struct fade_out : Kind<"fade_out", ClearingCover> {};

// Holds for a second before it starts to clear.
struct fade_out_white_slow : Kind<"fade_out_white_slow", ClearingCover> {
    void create() override;
    void alarm(int number) override;
};

// Stays opaque until it is destroyed or the room ends.
struct fade_in : Kind<"fade_in", ViewCover> {
    double fade_speed = 0.01;
    bool fade_in_done = false;

    void create() override;
    void step() override;
    void draw() override;
};

// Swaps white_boom()'s quick fade_in for a slower fade_out.
struct white_boom_controller : Kind<"white_boom_controller"> {
    bool fade_out_started = false;

    void step() override;
};

struct effect_white_flash : Kind<"effect_white_flash", ViewCover> {
    double time_to_destroy = 0;

    void step() override;
};

// Dims the view as it is when the tile is made.
struct modal_bg_tile_dark : Kind<"modal_bg_tile_dark"> {
    void create() override;
};

// Reveals the room in about 20 frames.
void fast_fade_out();

// Starts a fade to black of about 100 frames and switches the cursor off. Does nothing while a fade_in exists.
void fade_in_start();
// False when there is no fade_in.
bool is_fade_in_done();

// A burst of white that dies away. Does nothing while a fade_in exists.
void white_boom();

// A slow reveal from white, in place of the room's opening fade. Does nothing without a camera.
void fade_out_white_slow_start();
// True once, when the slow reveal that the caller has seen is gone.
bool fade_out_white_done();

// White for `frames` + 1 frames. Does nothing while such a flash is showing.
void effect_flash_white(double frames, std::string_view layer);

}  // namespace vm
