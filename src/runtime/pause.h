#pragma once

// A pause freezes the world while one entity, the pauser, runs on and draws a still, blurred picture of the screen
// under whatever it puts on top. Every operation acts on the caller, whose kind must inherit Pauser.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/draw.h"
#include "runtime/common_kinds.h"

namespace vm {

// Inherited beside Kind<>:
//     struct rating_request_controller : Kind<"rating_request_controller">, Pauser { ... };
struct Pauser {
    bool blur_isEnabled = false;
    double blur_amount = 0.5;
    bool fade_isEnabled = false;  // the coloured overlay
    Color fade_color = c_black;
    double fade_alpha = 0.5;
    double fade_time = 10;  // frames until the effect is at full strength
    bool physics_isEnabled = false;
    bool d3d_isEnabled = false;
    std::string pause_sound;
    std::string resume_sound;
    std::string pause_shader;
    std::function<void()> pause_shader_settings;
    double pauseBG_xscale = 1;
    double pauseBG_yscale = 1;
    std::vector<std::string> dont_stop_objects{"pause_obj_parent", "parent_dont_pause"};  // kept by game_pause()

    bool isPaused = false;
    bool isPausedAlready = false;   // another pauser was paused when this one paused,
    std::string isPausedAlreadyId;  // and this is its kind
    std::string pause_id;           // its own kind, set after pause_init() by a pauser that can be handed a pause back

    Surface pauseBG;    // the snapshot
    Surface blurBG;     // a blurred copy at half size
    Surface pauseSurf;  // the composed effect
    double pauseEffectAmount = 0;
};

// Parent of the pausers that another pause may interrupt, and hand the pause back to when it ends.
struct pause_obj_parent : Kind<"pause_obj_parent">, Pauser {};

// The caller's fields. Fatal when it is no pauser.
Pauser& calling_pauser();

// How a pauser's still picture looks: one row for each pauser. What a row leaves out is as a fresh Pauser has it.
struct PauseLook {
    bool blur = false;
    double blur_amount = 0.5;
    bool overlay = false;
    Color overlay_color = c_black;
    double overlay_alpha = 0.5;
    double fade_time = 10;
};

// The diary and the close-ups: the room behind is softened, at once.
inline constexpr PauseLook close_up_look{.blur = true, .blur_amount = 1, .fade_time = 0};
// The questions (a rating, the tutorial): a light blur under a dark veil, at once.
inline constexpr PauseLook question_look{.blur = true,
                                         .blur_amount = 0.25,
                                         .overlay = true,
                                         .overlay_color = {10, 7, 21},
                                         .overlay_alpha = 0.85,
                                         .fade_time = 0};

// Settings, for the create event.
void pause_init();
// pause_init(), and then the look through the setters below, which keep each value within its bounds.
void pause_init(const PauseLook& look);
void pause_physics_world(bool enabled);
void pause_d3d(bool enabled);
void pause_enable_blur(bool enabled);
void pause_set_blur_amount(double amount);
void pause_enable_overlay(bool enabled);
void pause_set_overlay_color(Color color);
void pause_set_overlay_alpha(double alpha);
void pause_set_fade_time(double frames);
// An empty or unknown name is no sound.
void pause_set_sound(std::string_view on_pause, std::string_view on_resume);
// An empty name is no shader. `settings` sets its uniforms.
void pause_set_shader(std::string_view shader, std::function<void()> settings = {});
void pause_scale_background(double xscale, double yscale);
bool pause_add_dont_pause_object(std::string_view kind);

// The one-shot pause: at once, only the caller and the kinds of parent_dont_pause run on. Harmless while paused.
void game_pause_real();
inline void game_pause_ads() { game_pause_real(); }
inline void game_pause_how_to_play() { game_pause_real(); }
// The repeating pause, called in every step while it is wanted. The first call takes the snapshot, and the second
// freezes all but the caller and its keep list.
void game_pause();
// Wakes everything. A pauser that this pause interrupted pauses afresh at its next step; when there was none, the
// first-person flag is cleared. Harmless while not paused.
void game_resume();

bool game_is_paused();
// Among the entities of pause_obj_parent. Needs no caller.
bool pause_check_if_any_paused();

// Takes the snapshot and builds its blurred copy.
void ps_surface_create();
// For the draw event; it also fades the effect in. Draws nothing while the caller is not paused.
void pause_draw_background(double x, double y);
// Sets the window, the screen's surface and the GUI to the snapshot's size. Call it before pausing.
void game_fix_resolution();

}  // namespace vm
