#pragma once

// The radial blur of the planets show in the window.

#include "story/chapter1/chapter1.h"

namespace vm {

// Draws the whole room again, through the shader, for the rest of the visit.
struct room_1_0_2_planets_radial_blur : Kind<"1_0_2_planets_radial_blur"> {
    double var_time_var = 0;
    double var_mouse_pos_x = 683;
    double var_mouse_pos_y = 384;
    double var_resolution_x = 0;
    double var_resolution_y = 0;
    double var_radial_blur_offset = 0.01;
    double var_radial_brightness = 1;

    void create() override;
    void step() override;
    void draw_gui() override;

private:
    // Draws the picture into the current target through the blur's step `pass`, 1 or 2.
    void blur_pass(const Surface& picture, int pass, double scale) const;

    Surface gathered;
    Surface filled_in;
};

}  // namespace vm
