/*
 * Starts and ends pauses on the fields of the calling entity's Pauser. Settings are stored first;
 * pausing then stops effect sounds, takes the snapshot and deactivates all but a kept few, and
 * resuming drops the pictures and wakes everything. isPaused guards both ways, so repeated calls
 * do not stack.
 */
#include "runtime/pause.h"

#include "platform/engine.h"
#include "runtime/globals.h"
#include "runtime/operations/timing.h"
#include "runtime/sound.h"

namespace vm {
namespace {

constexpr std::string_view freeze_trigger = "pause_once";

// The effect is composed again on the next draw when its strength is short of full.
void ask_to_compose_again(Pauser& pauser) {
    constexpr double nearly_full = 0.999;
    // pause_draw_background() composes again only below 1; a weaker effect is still fading in and
    // needs no nudge.
    if (at_least(pauser.pauseEffectAmount, 1)) pauser.pauseEffectAmount = nearly_full;
}

std::string_view sound_or_none(std::string_view name) {
    return !name.empty() && sound_asset_exists(name) ? name : std::string_view();
}

void hush_and_take_snapshot(const Pauser& pauser) {
    // Stopped first, or the pause sound could be cut off with the rest.
    sounds().stop_class("effect");
    if (!pauser.pause_sound.empty()) sounds().play(pauser.pause_sound);
    ps_surface_create();
}

// Must run before the caller's own isPaused is set, or a caller of this parent kind would note
// itself. When several are paused, the last one visited is kept.
void note_interrupted_pauser(Pauser& pauser) {
    pauser.isPausedAlreadyId.clear();
    with<pause_obj_parent>([&](const pause_obj_parent& other) {
        if (!other.isPaused) return;
        pauser.isPausedAlreadyId = other.pause_id.empty() ? other.kind() : other.pause_id;
        debug_log("Object that was paused: {}", pauser.isPausedAlreadyId);
    });
    pauser.isPausedAlready = !pauser.isPausedAlreadyId.empty();
}

// That kind still wants its pause, so once it is no longer marked as paused it takes a new one by itself.
void hand_pause_back(std::string_view kind) {
    // with() makes each entity the caller, so calling_pauser() gives that entity's fields and not
    // those of the resuming one.
    with(kind, [](Entity&) { calling_pauser().isPaused = false; });
    debug_log("game_pause: Game was previously paused by: {}", kind);
}

}  // namespace

Pauser& calling_pauser() {
    // Entity and Pauser are separate bases of one object, so it takes a dynamic cast to cross from
    // one to the other.
    auto* pauser = dynamic_cast<Pauser*>(&self());
    if (!pauser) fatal("\"{}\" is not a pauser", self().kind());
    return *pauser;
}

// Replaces every field, so pause state, pictures, sounds and additions to the keep list go too.
void pause_init() { calling_pauser() = {}; }

void pause_init(const PauseLook& look) {
    pause_init();
    pause_enable_blur(look.blur);
    pause_set_blur_amount(look.blur_amount);
    pause_enable_overlay(look.overlay);
    pause_set_overlay_color(look.overlay_color);
    pause_set_overlay_alpha(look.overlay_alpha);
    pause_set_fade_time(look.fade_time);
}

void pause_physics_world(bool enabled) { calling_pauser().physics_isEnabled = enabled; }

void pause_d3d(bool enabled) { calling_pauser().d3d_isEnabled = enabled; }

void pause_enable_blur(bool enabled) {
    Pauser& pauser = calling_pauser();
    pauser.blur_isEnabled = enabled;
    ask_to_compose_again(pauser);
}

void pause_set_blur_amount(double amount) {
    Pauser& pauser = calling_pauser();
    pauser.blur_amount = std::clamp(amount, 0.0, 1.0);
    ask_to_compose_again(pauser);
}

// Needs no new composition, as the overlay is drawn separately over the effect on each draw.
void pause_enable_overlay(bool enabled) { calling_pauser().fade_isEnabled = enabled; }

void pause_set_overlay_color(Color color) { calling_pauser().fade_color = color; }

void pause_set_overlay_alpha(double alpha) { calling_pauser().fade_alpha = std::clamp(alpha, 0.0, 1.0); }

// 0 brings the effect to full strength on the first draw.
void pause_set_fade_time(double frames) { calling_pauser().fade_time = std::max(frames, 0.0); }

void pause_set_sound(std::string_view on_pause, std::string_view on_resume) {
    Pauser& pauser = calling_pauser();
    pauser.pause_sound = sound_or_none(on_pause);
    pauser.resume_sound = sound_or_none(on_resume);
}

void pause_set_shader(std::string_view shader, std::function<void()> settings) {
    Pauser& pauser = calling_pauser();
    pauser.pause_shader = shader;
    pauser.pause_shader_settings = std::move(settings);
}

void pause_scale_background(double xscale, double yscale) {
    Pauser& pauser = calling_pauser();
    pauser.pauseBG_xscale = xscale;
    pauser.pauseBG_yscale = yscale;
}

bool pause_add_dont_pause_object(std::string_view kind) {
    calling_pauser().dont_stop_objects.emplace_back(kind);
    return true;
}

void game_pause_real() {
    Pauser& pauser = calling_pauser();
    if (pauser.isPaused) return;

    hush_and_take_snapshot(pauser);
    note_interrupted_pauser(pauser);
    instance_deactivate_all_but(self());
    instance_activate(parent_dont_pause::kind_name);
    pauser.isPaused = true;
}

void game_pause() {
    Pauser& pauser = calling_pauser();
    if (!pauser.isPaused) {
        // Rearms the freeze for this pause; without it the trigger fired by an earlier pause would
        // leave the world running.
        trigger_reset(freeze_trigger);
        hush_and_take_snapshot(pauser);
        pauser.isPaused = true;
    } else if (trigger_once(freeze_trigger)) {
        instance_deactivate_all_but(self());
        for (const std::string& kind : pauser.dont_stop_objects) instance_activate(kind);
    }
}

void game_resume() {
    Pauser& pauser = calling_pauser();
    if (!pauser.isPaused) return;

    if (!pauser.resume_sound.empty()) sounds().play(pauser.resume_sound);
    // An empty pauseSurf is what makes the next pause build a new picture.
    pauser.pauseBG = pauser.blurBG = pauser.pauseSurf = {};
    // Before the hand-over, since the interrupted pauser may itself have been deactivated.
    instance_activate_all();

    if (pauser.isPausedAlready) {
        hand_pause_back(pauser.isPausedAlreadyId);
    } else {
        globals().g_first_person_view = false;
    }
    pauser.pauseEffectAmount = 0;
    pauser.isPaused = false;
}

bool game_is_paused() { return calling_pauser().isPaused; }

bool pause_check_if_any_paused() {
    bool any = false;
    with<pause_obj_parent>([&](const pause_obj_parent& pauser) { any = any || pauser.isPaused; });
    return any;
}

}  // namespace vm
