/*
 * Changes how entities look: frame, angle, alpha, scale, mask and layer visibility. The gradual
 * functions do one step per call and measure from the current value, so they are called repeatedly
 * until the end is reported. In a fade the target's first entity sets the alpha for the whole
 * target.
 */
#include "runtime/operations/appearance.h"

#include "platform/engine.h"

namespace vm {
namespace {

// Kept on the entity. Nothing lowers `done` again, so an entity that has finished ignores later
// image_explode() calls, even with a larger scale.
struct Explosion {
    bool started = false;
    bool done = false;
};

void set_alpha(const Target& target, double alpha) {
    target.each([alpha](Entity& entity) { entity.image_alpha = alpha; });
}

// True when it was there already.
bool approach(double& value, double wanted, double step) {
    if (equal(value, wanted)) return true;
    // The clamp prevents overshoot: 0.9 toward 1 by 0.25 becomes 1. That call still gives false,
    // and the next one true.
    value = value < wanted ? std::min(value + step, wanted) : std::max(value - step, wanted);
    return false;
}

}  // namespace

void image_index_set_still(double frame, const Target& target) {
    target.each([frame](Entity& entity) { entity.hold_frame(frame); });
}

void image_angle_set(double angle) { self().image_angle = angle; }

void instance_hide(const Target& target) { set_alpha(target, 0); }

void instance_show(const Target& target) { set_alpha(target, 1); }

void image_alpha_in(double step, const Target& target) {
    const Entity* first = target.first();
    // With alphas 0.2 and 0.8 and a step of 0.1, both become 0.3. The sum is not capped, so 0.95
    // ends at 1.05.
    if (first && less(first->image_alpha, 1)) set_alpha(target, first->image_alpha + step);
}

bool image_alpha_out(double step, const Target& target) {
    const Entity* first = target.first();
    if (!first) return false;
    // Tested before the subtraction, so the call that brings the alpha to 0 or below still gives
    // false.
    if (at_most(first->image_alpha, 0)) return true;
    set_alpha(target, first->image_alpha - step);
    return false;
}

bool instance_set_scale(double scale, double step) {
    Entity& caller = self();
    if (step == 0) {
        caller.set_scale(scale);
        return true;
    }
    // Both results are taken before they are combined. Joined directly with &&, the vertical scale
    // would wait until the horizontal one had arrived.
    const bool wide_enough = approach(caller.image_xscale, scale, step);
    const bool tall_enough = approach(caller.image_yscale, scale, step);
    return wide_enough && tall_enough;
}

void image_explode(double scale, double factor) {
    Entity& caller = self();
    Explosion& explosion = caller.attached<Explosion>();
    if (!explosion.started) {
        explosion.started = true;
        // Multiplying can't lift a scale of 0, and a negative one would grow away from a positive
        // goal, so growth starts from 1.
        if (at_most(caller.image_xscale, 0) || at_most(caller.image_yscale, 0)) caller.set_scale(1);
    }

    // Only the horizontal scale is tested, and before multiplying. From 1 to 4 by factor 2 it goes
    // 2, 4, and the third call sets `done`. Factor 3 gives 3, then 9, and stays there.
    if (at_least(caller.image_xscale, scale)) explosion.done = true;
    if (!explosion.done) caller.set_scale(caller.image_xscale * factor);
}

bool image_explode_done_check() { return self().attached<Explosion>().done; }

void instance_disable_collision_mask() { self().set_mask("spr_no_collision_mask"); }

void instance_enable_collision_mask() { self().set_mask({}); }

void layer_hide(std::string_view layer) { layer_named(layer).visible = false; }

void layer_show(std::string_view layer) { layer_named(layer).visible = true; }

}  // namespace vm
