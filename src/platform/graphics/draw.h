#pragma once

// What draw events call. Coordinates are the room's in draw(), the GUI's in draw_gui(), and a surface's own while
// one is the target. An unknown sprite, font or shader is fatal.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/formats/sprite.h"
#include "platform/graphics/renderer.h"

namespace vm {

const Sprite& sprite_named(std::string_view name);

struct Look {
    double xscale = 1;
    double yscale = 1;
    double angle = 0;
    Color color = c_white;
    double alpha = 1;
};

// A frame beyond the last wraps round.
void draw_sprite(const Sprite& sprite, double frame, double x, double y, const Look& look = {});
void draw_sprite(std::string_view sprite, double frame, double x, double y, const Look& look = {});
// `pose` is asked only when there are pixels to make.
void draw_rig(const Sprite& sprite, const std::function<std::vector<PartPose>()>& pose, double x, double y,
              const Look& look);

void draw_rectangle(const Rect& box, Color color, double alpha = 1);
// Each corner is a quarter of an ellipse that has the radii `across` and `down`, or less where the box is smaller.
void draw_rounded_rectangle(const Rect& box, double across, double down, Color color, double alpha = 1);

// Text is UTF-8; a broken sequence shows as a replacement mark.
enum class Align { start, centre, end };

struct TextStyle {
    std::string_view font;
    Color color = c_white;
    double alpha = 1;
    Align across = Align::start;
    Align down = Align::start;
    double line_height = 0;  // 0 for the font's own
    double wrap_width = 0;   // 0 for no wrapping; before scaling
    double scale = 1;
    // Figures of capital height, where the face has them beside figures that sit and dangle like small letters.
    bool lining_figures = false;
};

void draw_text(double x, double y, std::string_view text, const TextStyle& style);
// Width (x) and height (y) at scale 1. The height is the number of lines times the line height.
Point text_size(std::string_view text, const TextStyle& style);
// Where the glyphs' shapes fall when the text is drawn at that point; empty when it shows nothing.
Rect text_ink(double x, double y, std::string_view text, const TextStyle& style);
// Draws and measures the font with another face from now on, which lies in the data folder's fonts/.
void font_set_face(std::string_view font, std::string_view file, double size, double line_height);
// Words that no wrapped line ends with while another place to break is left: the next word comes along with them.
void text_keep_with_next(std::set<std::string> words);
bool text_kept_with_next(std::string_view word);

// An off-screen picture. Its size is in GUI units, and it is as sharp as the window.
struct Surface {
    double width = 0;
    double height = 0;
    TexturePtr texture;

    explicit operator bool() const { return texture != nullptr; }
};

Surface surface_create(double width, double height);
// The same, its pixels left undefined, for a surface that is wholly drawn over before it is drawn or read: clearing
// one as large as the window costs a frame's time where it matters most.
Surface surface_create_uncleared(double width, double height);
// Runs `drawing` with the surface as the target; `view` is the area that then fills it, by default its own size.
void draw_into(const Surface& surface, const std::function<void()>& drawing, std::optional<Rect> view = {});
// The same, for a target that lasts beyond one call.
void surface_set_target(const Surface& surface, std::optional<Rect> view = {});
void surface_reset_target();
void draw_clear(Color color, double alpha = 1);
void draw_surface(const Surface& surface, double x, double y, const Look& look = {});
// All of `from`, alpha too, stretched over all of `to`, without a draw call.
void surface_copy(const Surface& to, const Surface& from);

// The room as it was last drawn, without the GUI.
Surface screen_surface();
// Its size, without making it.
Point screen_surface_size();
// The same, for a still picture that outlasts the frame: without what was drawn out of snapshots.
Surface screen_snapshot();
void screen_surface_resize(double width, double height);
// The whole picture as it was last drawn, GUI included, as a PNG in the working folder. False when it cannot be
// written.
bool screen_save(std::string_view file);

// These hold until they are set back.
void set_blend(Blend blend);
void set_alpha_protected(bool is_protected);
// What the room draws meanwhile shows in the picture, but not in screen_snapshot(): a passing speech box, say.
void set_out_of_snapshots(bool out);
// Draws every pixel in one colour; none for normal drawing.
void set_silhouette(std::optional<Color> color);

// Shaders lie in assets/shaders/<name>.frag. Uniforms are set after shader_set().
void shader_set(std::string_view name);
void shader_uniform(std::string_view name, std::initializer_list<double> values);
void shader_sampler(std::string_view name, const Sprite& sprite, int frame);
void shader_sampler(std::string_view name, const Surface& surface);
// A shader of the engine's own, which must outlive the frame.
void shader_set(const Shader& shader);
// Readies every way of drawing with it, and plain drawing, before they are needed: a software renderer builds its
// code for each of them the first time, which would stall the frames that first ask for several.
void shader_prepare(const Shader& shader);
void shader_reset();
// The box around what draw_sprite() would draw there; empty when it would draw nothing.
Rect sprite_drawn_box(const Sprite& sprite, double frame, double x, double y, const Look& look);
// The same for a rig in that pose.
Rect rig_drawn_box(const Sprite& sprite, const std::vector<PartPose>& pose, double x, double y, const Look& look);
// Where a strip's frame lies on its page, from 0 to 1.
Rect sprite_texture_box(const Sprite& sprite, int frame);

// Drops every texture page from video memory. Drawing a sprite uploads its whole texture group again.
void texture_flush();
// The same for one texture group.
void texture_flush_group(std::string_view group);
// Frees the memory of dropped pages at once, where it would otherwise wait for the next pages of their size.
void texture_free_dropped();

}  // namespace vm
