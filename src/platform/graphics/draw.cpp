/*
 * Gives drawing code free functions over the one Graphics object that the running game holds.
 * Sprites take one of two paths: a strip draws a single picture, while a rig is posed and drawn
 * part by part. Blend, shader, uniforms and similar settings live in the shared pen and stay in
 * force for later calls, so the order of calls matters: a shader is set first and its uniforms
 * after it. Surface targets are pushed and popped, so each one set needs its own reset.
 */
#include "platform/graphics/draw.h"

#include "platform/engine.h"
#include "platform/graphics/graphics.h"

namespace vm {
namespace {

Graphics& graphics() { return game().graphics(); }

Transform placing(double x, double y, const Look& look) {
    return Transform::placing({x, y}, look.xscale, look.yscale, look.angle);
}

// Brings a frame into the range of `count`, negative ones too: with 4 frames, 5.5 gives 1.5 and -1
// gives 3. A frame less than epsilon below 4 already counts as 4 and comes out a hair under 0, so
// callers that truncate must add epsilon again. `count` must not be 0.
double wrapped(double frame, int count) { return frame - count * std::floor((frame + epsilon) / count); }

const Picture& strip_frame(const Sprite& sprite, double frame) {
    if (sprite.rig) fatal("The sprite {} is a rig, where a strip is needed.", sprite.name);
    // Truncates, so frame 2.7 shows picture 2. Epsilon lifts a value that fell just short of a
    // whole number, and the minimum keeps the sum from reaching one past the last picture.
    return sprite
        .frames[std::min(static_cast<int>(wrapped(frame, sprite.frame_count()) + epsilon), sprite.frame_count() - 1)];
}

// Replaces an earlier uniform of the same name, so the pen holds each name once and the last value
// wins.
void set_uniform(Uniform uniform) {
    auto& uniforms = graphics().pen.uniforms;
    std::erase_if(uniforms, [&](const Uniform& old) { return old.name == uniform.name; });
    uniforms.push_back(std::move(uniform));
}

}  // namespace

const Sprite& sprite_named(std::string_view name) {
    const Sprite* sprite = game().sprites.find(name);
    if (!sprite) fatal("There is no sprite \"{}\".", name);
    return *sprite;
}

void draw_rig(const Sprite& sprite, const std::function<std::vector<PartPose>()>& pose, double x, double y,
              const Look& look) {
    // Asked for ahead of the early return, so it happens even when no pixels are made or the look
    // is transparent.
    graphics().page(sprite, {});
    if (!graphics().makes_pixels() || look.alpha <= 0) return;
    const Transform place = placing(x, y, look);
    for (const PlacedPicture& part : sprite.rig->place(pose())) {
        // The part is first placed within the rig, then the whole rig in the scene. Alpha is
        // capped before it is multiplied: with a look of 1.5, a part of 0.5 would otherwise be
        // drawn at 0.75.
        graphics().draw_picture(sprite, *part.picture, place * part.transform, look.color,
                                std::min(look.alpha, 1.0) * part.alpha);
    }
}

void draw_sprite(const Sprite& sprite, double frame, double x, double y, const Look& look) {
    if (!sprite.rig) {
        return graphics().draw_picture(sprite, strip_frame(sprite, frame), placing(x, y, look), look.color, look.alpha);
    }
    // A rig gets the fraction of the frame too, so it is posed between whole frames where a strip
    // would hold its picture. The pose is worked out inside the callback, which draw_rig() leaves
    // uncalled when there is nothing to draw.
    draw_rig(
        sprite, [&] { return sprite.rig->pose(sprite.clip, wrapped(frame, sprite.frame_count())); }, x, y, look);
}

// Uses the same placing and part transforms as draw_rig(), and the two must stay in step for the
// box to fit the drawing. Parts without alpha or without a page add nothing. `sprite` must have a
// rig, which is not checked here.
Rect rig_drawn_box(const Sprite& sprite, const std::vector<PartPose>& pose, double x, double y, const Look& look) {
    Rect box;
    if (look.alpha <= 0) return box;
    const Transform place = placing(x, y, look);
    for (const PlacedPicture& part : sprite.rig->place(pose)) {
        if (part.alpha > 0 && part.picture->page >= 0) box = box.joined((place * part.transform)(part.picture->bounds));
    }
    return box;
}

Rect sprite_drawn_box(const Sprite& sprite, double frame, double x, double y, const Look& look) {
    if (sprite.rig)
        return rig_drawn_box(sprite, sprite.rig->pose(sprite.clip, wrapped(frame, sprite.frame_count())), x, y, look);
    const Picture& picture = strip_frame(sprite, frame);
    return look.alpha > 0 && picture.page >= 0 ? placing(x, y, look)(picture.bounds) : Rect{};
}

void draw_sprite(std::string_view sprite, double frame, double x, double y, const Look& look) {
    draw_sprite(sprite_named(sprite), frame, x, y, look);
}

void draw_rectangle(const Rect& box, Color color, double alpha) {
    // Stretches the whole white texture over the box, so the colour alone decides what shows.
    graphics().draw_quad(graphics().white(), {0, 0, 1, 1}, box, {}, premultiplied(color, alpha));
}

void draw_rounded_rectangle(const Rect& box, double across, double down, Color color, double alpha) {
    if (!graphics().makes_pixels()) return;
    constexpr int steps = 10;
    // Radii stop at half the box: 15 across in a box 20 wide becomes 10, and the arcs then meet in
    // the middle.
    const Point radius{std::min(across, box.width() / 2), std::min(down, box.height() / 2)};
    const Rect inner{box.left + radius.x, box.top + radius.y, box.right - radius.x, box.bottom - radius.y};
    // The order follows the angle, which starts at the right and turns through the top: 0 to 90
    // degrees belongs to the top right corner, 90 to 180 to the top left, and so on. Another order
    // would make the outline cross itself.
    const Point centres[] = {
        {inner.right, inner.top}, {inner.left, inner.top}, {inner.left, inner.bottom}, {inner.right, inner.bottom}};
    std::vector<Point> outline;
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the arc are included, so each corner gives 11 points, 9 degrees apart, and
        // the outline has 44. The straight sides come from joining one arc's end to the next one's
        // start.
        for (int i = 0; i <= steps; ++i) {
            const Point unit = lengthdir(1, 90.0 * corner + 90.0 * i / steps);
            outline.push_back(centres[corner] + Point{unit.x * radius.x, unit.y * radius.y});
        }
    }
    graphics().draw_polygon(outline, premultiplied(color, alpha));
}

void draw_text(double x, double y, std::string_view text, const TextStyle& style) {
    graphics().fonts.draw(graphics(), {x, y}, text, style);
}

Point text_size(std::string_view text, const TextStyle& style) { return graphics().fonts.size(text, style); }

Rect text_ink(double x, double y, std::string_view text, const TextStyle& style) {
    return graphics().fonts.ink({x, y}, text, style);
}

void font_set_face(std::string_view font, std::string_view file, double size, double line_height) {
    graphics().fonts.assign(std::string(font), {std::string(file), size, line_height});
}

void text_keep_with_next(std::set<std::string> words) { graphics().fonts.keep_with_next(std::move(words)); }

bool text_kept_with_next(std::string_view word) { return graphics().fonts.kept_with_next(word); }

Surface surface_create(double width, double height) { return graphics().create_surface(width, height); }

Surface surface_create_uncleared(double width, double height) {
    return graphics().create_surface(width, height, /*cleared=*/false);
}

void surface_set_target(const Surface& surface, std::optional<Rect> view) {
    // Without a view, one unit of drawing is one unit of the surface's own size, from its top
    // left.
    graphics().push_target(surface, view.value_or(Rect{0, 0, surface.width, surface.height}));
}

void surface_reset_target() { graphics().pop_target(); }

// The reset pops whatever target is on top, so `drawing` must undo each target that it sets
// itself. Calls may be nested.
void draw_into(const Surface& surface, const std::function<void()>& drawing, std::optional<Rect> view) {
    surface_set_target(surface, view);
    drawing();
    surface_reset_target();
}

void surface_copy(const Surface& to, const Surface& from) {
    if (!to || !from) fatal("Copying a surface that does not exist.");
    graphics().copy(from.texture, to.texture);
}

void draw_clear(Color color, double alpha) { graphics().clear(premultiplied(color, alpha)); }

void draw_surface(const Surface& surface, double x, double y, const Look& look) {
    if (!surface) fatal("Drawing a surface that does not exist.");
    // The quad has the surface's size in units, not its texture's in pixels, so a sharper texture
    // does not draw larger.
    graphics().draw_quad(surface.texture, {0, 0, 1, 1}, {0, 0, surface.width, surface.height}, placing(x, y, look),
                         premultiplied(look.color, look.alpha));
}

Surface screen_surface() { return graphics().room_picture(); }
Point screen_surface_size() { return {graphics().screen.width, graphics().screen.height}; }
Surface screen_snapshot() { return graphics().room_picture(/*snapshot=*/true); }

void screen_surface_resize(double width, double height) {
    graphics().screen.width = width;
    graphics().screen.height = height;
}

// The write's result tests true on failure, hence the negation.
bool screen_save(std::string_view file) { return !game().files.write(file, encode_png(graphics().screenshot())); }

void set_blend(Blend blend) { graphics().pen.blend = blend; }
void set_alpha_protected(bool is_protected) { graphics().pen.alpha_protected = is_protected; }
void set_out_of_snapshots(bool out) { graphics().pen.out_of_snapshots = out; }
void set_silhouette(std::optional<Color> color) { graphics().silhouette = color; }

void shader_set(std::string_view name) {
    // Clears the uniforms of the shader before, which would otherwise carry over to this one. It
    // also drops any that were set ahead of this call.
    shader_reset();
    graphics().pen.shader = &graphics().shader(name);
}

void shader_uniform(std::string_view name, std::initializer_list<double> values) {
    set_uniform({std::string(name), {values.begin(), values.end()}, nullptr});
}

void shader_sampler(std::string_view name, const Sprite& sprite, int frame) {
    // Binds the whole page that the frame lies on, not the frame alone; sprite_texture_box() tells
    // the shader's caller which part of it to read.
    set_uniform({std::string(name), {}, graphics().page(sprite, strip_frame(sprite, frame))});
}

void shader_sampler(std::string_view name, const Surface& surface) {
    if (!surface) fatal("Drawing from a surface that does not exist.");
    set_uniform({std::string(name), {}, surface.texture});
}

void shader_set(const Shader& shader) {
    shader_reset();
    // Only the address is kept, so the shader has to stay where it is while the pen refers to it.
    graphics().pen.shader = &shader;
}

void shader_prepare(const Shader& shader) { graphics().renderer().prepare(shader); }

void shader_reset() {
    graphics().pen.shader = nullptr;
    graphics().pen.uniforms.clear();
}

Rect sprite_texture_box(const Sprite& sprite, int frame) {
    const Picture& picture = strip_frame(sprite, frame);
    const TexturePtr& page = graphics().page(sprite, picture);
    // Scales the frame's box by the page's size: on a page 256 wide, 64 to 128 becomes 0.25 to
    // 0.5. The page itself is needed for this, so it is asked for even though nothing is drawn.
    return Transform::placing({}, 1.0 / page->width, 1.0 / page->height)(picture.source);
}

void texture_flush() { graphics().drop_pages(); }
void texture_flush_group(std::string_view group) { graphics().drop_group(std::string(group)); }
void texture_free_dropped() { graphics().free_spare_pages(); }

}  // namespace vm
