#pragma once

// Burns a sprite away along a noise picture, behind an edge that glows from one colour to another.

#include <string_view>

#include "platform/geometry.h"

namespace vm {

// Kept in the caller. `edge` is the width of the glow, as a share of the whole dissolve.
void shader_dissolve_settings(std::string_view noise_sprite, int noise_frame, Color first, Color second, double edge);
// Draws a strip's frame with the caller's settings: whole at amount 0, gone at 1.
void shader_dissolve_play(std::string_view sprite, int frame, double x, double y, double amount);

}  // namespace vm
