#pragma once

// Frame, alpha, scale and mask, of the caller unless a target is given.

#include <string_view>

#include "runtime/operations/target.h"

namespace vm {

void image_index_set_still(double frame, const Target& target = {});
void image_angle_set(double angle);

// By the alpha: a hidden entity still runs its draw events.
void instance_hide(const Target& target = {});
void instance_show(const Target& target = {});
// Add the step while the alpha is below 1.
void image_alpha_in(double step, const Target& target = {});
inline void instance_show_slow(double step, const Target& target = {}) { image_alpha_in(step, target); }
// True when the alpha was already down to 0; false for nobody.
bool image_alpha_out(double step, const Target& target = {});

// At once when the step is 0. Otherwise both scales move a step closer, and it is true once the call finds them there.
bool instance_set_scale(double scale, double step = 0);
// Multiplies the scale on each call, until it has reached `scale`.
void image_explode(double scale, double factor);
bool image_explode_done_check();

void instance_disable_collision_mask();
void instance_enable_collision_mask();

void layer_hide(std::string_view layer);
void layer_show(std::string_view layer);

}  // namespace vm
