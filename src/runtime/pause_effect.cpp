// The still picture behind a pause.

#include "platform/engine.h"
#include "runtime/pause.h"

namespace vm {
namespace {

constexpr Point snapshot_size{1366, 768};

// One more copy of a picture laid over itself. Alphas of 1/2, 1/3, 1/4... give each copy about the same weight.
struct Pass {
    Point offset;
    double alpha;
};

constexpr Pass half_size_passes[] = {{{-1, 0}, 0.5}, {{0, -1}, 0.33}, {{1, 0}, 0.25}, {{0, 1}, 0.2}, {{0, 0}, 0.16}};
constexpr Pass sharp_passes[] = {{{0, -1}, 0.5}, {{0, 1}, 0.33}, {{-1, 0}, 0.25}, {{1, 0}, 0.2}};
constexpr Pass soft_passes[] = {{{0, 0}, 1}, {{1, 0}, 0.5}, {{-1, 0}, 0.33}, {{0, 1}, 0.25}, {{0, -1}, 0.2}};

// How far the passes are spread at full blur, in px.
constexpr double sharp_spread = 5;
constexpr double sharp_spread_limit = 1.5;
constexpr double soft_spread = 3;

void draw_opaque(const Surface& surface, Point at, const Look& look = {}) {
    set_blend(Blend::off);
    draw_surface(surface, at.x, at.y, look);
    set_blend(Blend::normal);
}

void draw_passes(const Surface& surface, std::span<const Pass> passes, double scale, double spread, double alpha) {
    for (const Pass& pass : passes) {
        const Point at = pass.offset * spread;
        draw_surface(surface, at.x, at.y, {.xscale = scale, .yscale = scale, .alpha = pass.alpha * alpha});
    }
}

Surface scaled_copy(const Surface& source, Point size, double scale) {
    // At its own size it is copied whole, which needs no draw call.
    if (equal(scale, 1) && equal(source.width, size.x) && equal(source.height, size.y)) {
        Surface copy = surface_create_uncleared(size.x, size.y);
        surface_copy(copy, source);
        return copy;
    }
    // Where the source does not reach, the copy stays as clear as it was made; where it covers all, it is not
    // cleared first, for the pause's first frame makes several such copies.
    const bool covered = at_least(source.width * scale, size.x) && at_least(source.height * scale, size.y);
    Surface copy = covered ? surface_create_uncleared(size.x, size.y) : surface_create(size.x, size.y);
    draw_into(copy, [&] { draw_opaque(source, {}, {.xscale = scale, .yscale = scale}); });
    return copy;
}

Surface blurred_at_half_size(const Surface& snapshot, Point screen_size) {
    const Surface quarter = scaled_copy(snapshot, screen_size * 0.25, 0.25);
    Surface half = scaled_copy(quarter, screen_size * 0.5, 2);
    draw_into(half, [&] {
        set_alpha_protected(true);
        draw_passes(snapshot, half_size_passes, /*scale=*/0.5, /*spread=*/1, /*alpha=*/1);
        set_alpha_protected(false);
    });
    return half;
}

// The passes of compose(), each laid over the last as blending would, in one draw: on a machine without a graphics
// card ten layers over the whole picture, thirty times a second, would cost more than the rest of the frame.
const Shader passes_at_once{"pause_passes", R"(
uniform sampler2D blurred;
// Each pass's shift across the picture, and its alpha.
uniform vec3 sharp0, sharp1, sharp2, sharp3, soft0, soft1, soft2, soft3, soft4;
// How far the fade has come: the still picture shows through the rest.
uniform float strength;

// Where the shifted copy does not reach, what lies below stays.
vec3 over(vec3 below, sampler2D image, vec3 pass) {
    vec2 at = uv - pass.xy;
    if (at.x < 0.0 || at.x > 1.0 || at.y < 0.0 || at.y > 1.0) return below;
    return below * (1.0 - pass.z) + texture(image, at).rgb * pass.z;
}

void main() {
    vec3 still = texture(picture, uv).rgb;
    vec3 c = still;
    c = over(c, picture, sharp0);
    c = over(c, picture, sharp1);
    c = over(c, picture, sharp2);
    c = over(c, picture, sharp3);
    c = over(c, blurred, soft0);
    c = over(c, blurred, soft1);
    c = over(c, blurred, soft2);
    c = over(c, blurred, soft3);
    c = over(c, blurred, soft4);
    // Once full, the composed picture exactly, as the mix may round it a level off.
    color = vec4(strength >= 1.0 ? c : mix(still, c, strength), 1.0);
})"};

// As a drawing colour rounds it.
double as_drawn(double alpha) { return std::floor(255 * std::clamp(alpha, 0.0, 1.0) + 0.5) / 255; }

void pass_uniforms(std::string_view name, std::span<const Pass> passes, Point size, double spread, double alpha) {
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const Point shift = passes[i].offset * spread;
        shader_uniform(fmt::format("{}{}", name, i),
                       {shift.x / size.x, shift.y / size.y, as_drawn(passes[i].alpha * alpha)});
    }
}

bool is_blurred(const Pauser& pauser) {
    return pauser.blur_isEnabled && greater(pauser.blur_amount, 0) && pauser.blurBG;
}

void set_passes(const Pauser& pauser, double strength) {
    const double blur = pauser.pauseEffectAmount * pauser.blur_amount;
    const Point size{pauser.pauseBG.width, pauser.pauseBG.height};
    shader_set(passes_at_once);
    pass_uniforms("sharp", sharp_passes, size, std::min(sharp_spread_limit, blur * sharp_spread), 1);
    pass_uniforms("soft", soft_passes, size, blur * soft_spread, blur);
    shader_uniform("strength", {strength});
    shader_sampler("blurred", pauser.blurBG);
}

void compose(const Pauser& pauser) {
    const bool blurred = is_blurred(pauser);
    draw_into(pauser.pauseSurf, [&] {
        draw_clear(c_black);
        set_alpha_protected(true);
        if (blurred) set_passes(pauser, 1);
        draw_opaque(pauser.pauseBG, {});
        if (blurred) shader_reset();
        set_alpha_protected(false);
    });
}

// While the blur fades in, its passes and the fade itself go in one draw into the effect's own picture, at the
// surfaces' size however large the window, instead of composing a picture aside and mixing it with the still one.
// That picture then covers the frozen room, which is not drawn at all.
void draw_fading(Pauser& pauser, Point at) {
    draw_into(pauser.pauseSurf, [&] {
        set_passes(pauser, as_drawn(pauser.pauseEffectAmount));
        draw_opaque(pauser.pauseBG, {});
        shader_reset();
    });
    draw_opaque(pauser.pauseSurf, at, {.xscale = pauser.pauseBG_xscale, .yscale = pauser.pauseBG_yscale});
}

// By real time, so that the fade lasts as long on a slow machine.
void strengthen(Pauser& pauser) {
    const double frames_passed = room_speed() / std::max(1.0, game().measured_fps());
    const double gain = greater(pauser.fade_time, 0) ? frames_passed / pauser.fade_time : 1;
    pauser.pauseEffectAmount = std::min(1.0, pauser.pauseEffectAmount + gain);
}

void draw_effect(const Pauser& pauser, Point at) {
    const bool shaded = !pauser.pause_shader.empty();
    if (shaded) {
        shader_set(pauser.pause_shader);
        if (pauser.pause_shader_settings) pauser.pause_shader_settings();
    }
    // The composed effect has no clear pixel, so at full strength it hides all under it: drawn opaque, it tells
    // the renderer that the frozen room below need not be drawn at all.
    const bool hides_all = !shaded && equal(pauser.pauseEffectAmount, 1);
    if (hides_all) set_blend(Blend::off);
    draw_surface(pauser.pauseSurf, at.x, at.y,
                 {.xscale = pauser.pauseBG_xscale, .yscale = pauser.pauseBG_yscale, .alpha = pauser.pauseEffectAmount});
    if (hides_all) set_blend(Blend::normal);
    if (shaded) shader_reset();
}

void draw_overlay(const Pauser& pauser, Point at) {
    const Point screen = screen_surface_size();
    draw_rectangle(Rect::sized(at.x, at.y, screen.x * pauser.pauseBG_xscale, screen.y * pauser.pauseBG_yscale),
                   pauser.fade_color, pauser.fade_alpha * pauser.pauseEffectAmount);
}

}  // namespace

void ps_surface_create() {
    Pauser& pauser = calling_pauser();
    const Surface screen = screen_snapshot();
    debug_log("surface size for pause!");
    debug_log("{}", screen.width);
    debug_log("{}", screen.height);

    pauser.pauseBG = scaled_copy(screen, snapshot_size, 1);
    if (pauser.blur_isEnabled) pauser.blurBG = blurred_at_half_size(pauser.pauseBG, {screen.width, screen.height});
}

void pause_draw_background(double x, double y) {
    Pauser& pauser = calling_pauser();
    // The pause's first frames draw in ways that a software renderer may not have been asked for yet: they are
    // readied before, as soon as a pauser is drawn.
    if (!pauser.isPaused) return shader_prepare(passes_at_once);

    const bool fading_in = less(pauser.pauseEffectAmount, 1);
    if (fading_in) {
        strengthen(pauser);
        // The composed picture is needed only once the fade is full: from then on it stands still.
        const bool at_once = pauser.pause_shader.empty() && is_blurred(pauser) && less(pauser.pauseEffectAmount, 1);
        if (greater(pauser.fade_time, 0) && at_once) {
            if (pauser.pauseSurf) {
                draw_fading(pauser, {x, y});
            } else {
                // The frame that has taken the snapshot and blurred it shows the snapshot as it is: so little of the
                // fade has come yet that its blur would change a pixel by a level at most. The fade's picture is made
                // now, and the next frame draws over all of it, so it need not be cleared.
                pauser.pauseSurf = surface_create_uncleared(pauser.pauseBG.width, pauser.pauseBG.height);
                draw_opaque(pauser.pauseBG, {x, y}, {.xscale = pauser.pauseBG_xscale, .yscale = pauser.pauseBG_yscale});
            }
            if (pauser.fade_isEnabled && greater(pauser.fade_alpha, 0)) draw_overlay(pauser, {x, y});
            return;
        }
        if (greater(pauser.fade_time, 0)) {
            draw_opaque(pauser.pauseBG, {x, y}, {.xscale = pauser.pauseBG_xscale, .yscale = pauser.pauseBG_yscale});
        }
    }

    const bool is_new = !pauser.pauseSurf;
    // compose() clears it black first.
    if (is_new) pauser.pauseSurf = surface_create_uncleared(pauser.pauseBG.width, pauser.pauseBG.height);
    if (is_new || fading_in) compose(pauser);

    draw_effect(pauser, {x, y});
    if (pauser.fade_isEnabled && greater(pauser.fade_alpha, 0)) draw_overlay(pauser, {x, y});
}

void game_fix_resolution() {
    game().system.set_window_size(snapshot_size);
    screen_surface_resize(snapshot_size.x, snapshot_size.y);
    game().gui_size = snapshot_size;
}

}  // namespace vm
