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

// What lay under the things kept out of snapshots, on the screen's surface, in the frame that drew them last.
struct Uncovered {
    struct Patch {
        Point at;
        Surface pixels;
    };
    std::int64_t frame = -1;
    std::vector<Patch> patches;  // their surfaces are used again, while they are of the right size
    std::size_t count = 0;
};

void draw_passes(const Surface& surface, std::span<const Pass> passes, double scale, double spread, double alpha) {
    for (const Pass& pass : passes) {
        const Point at = pass.offset * spread;
        draw_surface(surface, at.x, at.y, {.xscale = scale, .yscale = scale, .alpha = pass.alpha * alpha});
    }
}

Surface scaled_copy(const Surface& source, Point size, double scale) {
    Surface copy = surface_create(size.x, size.y);
    draw_into(copy, [&] {
        draw_clear(c_black, 0);
        draw_opaque(source, {}, {.xscale = scale, .yscale = scale});
    });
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

// The screen still holds the frame drawn last, until the next one is drawn.
void lay_back_what_was_covered(const Surface& snapshot) {
    const Uncovered& under = game().state<Uncovered>();
    if (game().frames_run() - under.frame > 1) return;
    draw_into(snapshot, [&] {
        for (std::size_t i = 0; i < under.count; ++i) draw_opaque(under.patches[i].pixels, under.patches[i].at);
    });
}

void compose(const Pauser& pauser) {
    draw_into(pauser.pauseSurf, [&] {
        draw_clear(c_black);
        set_alpha_protected(true);
        draw_opaque(pauser.pauseBG, {});
        if (pauser.blur_isEnabled && greater(pauser.blur_amount, 0) && pauser.blurBG) {
            const double blur = pauser.pauseEffectAmount * pauser.blur_amount;
            const double spread = std::min(sharp_spread_limit, blur * sharp_spread);
            draw_passes(pauser.pauseBG, sharp_passes, /*scale=*/1, spread, /*alpha=*/1);
            draw_passes(pauser.blurBG, soft_passes, /*scale=*/2, blur * soft_spread, blur);
        }
        set_alpha_protected(false);
    });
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
    draw_surface(pauser.pauseSurf, at.x, at.y,
                 {.xscale = pauser.pauseBG_xscale, .yscale = pauser.pauseBG_yscale, .alpha = pauser.pauseEffectAmount});
    if (shaded) shader_reset();
}

void draw_overlay(const Pauser& pauser, Point at) {
    const Surface screen = screen_surface();
    draw_rectangle(Rect::sized(at.x, at.y, screen.width * pauser.pauseBG_xscale, screen.height * pauser.pauseBG_yscale),
                   pauser.fade_color, pauser.fade_alpha * pauser.pauseEffectAmount);
}

}  // namespace

void ps_surface_create() {
    Pauser& pauser = calling_pauser();
    const Surface screen = screen_surface();
    debug_log("surface size for pause!");
    debug_log("{}", screen.width);
    debug_log("{}", screen.height);

    pauser.pauseBG = scaled_copy(screen, snapshot_size, 1);
    lay_back_what_was_covered(pauser.pauseBG);
    if (pauser.blur_isEnabled) pauser.blurBG = blurred_at_half_size(pauser.pauseBG, {screen.width, screen.height});
}

void keep_out_of_snapshots(const Rect& box) {
    Uncovered& under = game().state<Uncovered>();
    if (under.frame != game().frames_run()) {
        under.frame = game().frames_run();
        under.count = 0;
    }
    const Surface screen = screen_surface();
    const Rect view = room_view();
    const double zoom = screen.width / view.width();
    const Rect on_screen = Rect{std::floor((box.left - view.left) * zoom), std::floor((box.top - view.top) * zoom),
                                std::ceil((box.right - view.left) * zoom), std::ceil((box.bottom - view.top) * zoom)}
                               .clipped({0, 0, screen.width, screen.height});
    if (on_screen.empty()) return;

    if (under.count == under.patches.size()) under.patches.emplace_back();
    Uncovered::Patch& patch = under.patches[under.count++];
    if (!patch.pixels || patch.pixels.width != on_screen.width() || patch.pixels.height != on_screen.height()) {
        patch.pixels = surface_create(on_screen.width(), on_screen.height());
    }
    patch.at = {on_screen.left, on_screen.top};
    draw_into(patch.pixels, [&] { draw_opaque(screen, patch.at * -1); });
}

void pause_draw_background(double x, double y) {
    Pauser& pauser = calling_pauser();
    if (!pauser.isPaused) return;

    const bool fading_in = less(pauser.pauseEffectAmount, 1);
    if (fading_in) {
        strengthen(pauser);
        if (greater(pauser.fade_time, 0)) {
            draw_opaque(pauser.pauseBG, {x, y}, {.xscale = pauser.pauseBG_xscale, .yscale = pauser.pauseBG_yscale});
        }
    }

    const bool is_new = !pauser.pauseSurf;
    if (is_new) pauser.pauseSurf = surface_create(pauser.pauseBG.width, pauser.pauseBG.height);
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
