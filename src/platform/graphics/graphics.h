#pragma once

#include <memory>
#include <optional>
#include <span>
#include <unordered_set>

#include "platform/graphics/draw.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/sprite_catalog.h"

namespace vm {

// What lies behind draw.h. It gathers triangles into batches, which last until the texture, shader or blending
// changes. The batches go to the renderer only when their pixels are needed, so a frame nobody looks at costs little.
class Graphics {
public:
    Graphics(Renderer& renderer, const Files& files, const SpriteCatalog& sprites, const ByName<FontInfo>& font_table);

    // The frame loop calls these: the room is drawn onto the frame's picture, and then the GUI onto it too.
    // The picture has the window's size, but never more pixels than the art's own 1920x1080.
    void set_pixel_size(int width, int height);
    void begin_room(const Rect& view, Color background);
    void begin_gui(Point gui_size);
    // When the frame's work is the same as the last that finished the picture, and nothing it reads or writes has
    // changed since, the picture is left as it is: a still scene costs no drawing at all.
    const Texture& finished_picture();
    Image screenshot();
    // The room as it was last drawn, without the GUI, at no more than the GUI's own size. The picture itself holds
    // the GUI as well, so the room is drawn again from a record of its batches, or copied before the GUI goes on.
    // The room as last drawn, without the GUI; a snapshot leaves out what is drawn out of snapshots, too.
    Surface room_picture(bool snapshot = false);

    // In the frame drawn last: those that went to the renderer, and those that wait.
    int draw_calls() const;
    // The parts of the picture that the frame finished last drew again, over what the frame before left: none when
    // it drew all of it, or nothing at all. Where little changed within what it drew, only those pieces count.
    int parts_redrawn() const { return static_cast<int>(redrawn_.parts.size()); }
    // Those parts, in the picture's pixels, none overlapping another, and the version of the picture that they were
    // drawn over: a window that shows that version need show only them anew.
    struct Redrawn {
        std::uint64_t over = 0;
        std::vector<Rect> parts;
    };
    const Redrawn& redrawn() const { return redrawn_; }
    // The picture that the kept work of the last finished frame makes when it is all drawn afresh, into a picture of
    // its own: what drawing it in parts must come to. None when that work also drew into other pictures, which
    // drawing it again would change.
    std::optional<Image> drawn_whole();
    // Empty unless a texture group was uploaded because something drew from it. Whoever reads it may clear it.
    std::vector<std::string> groups_uploaded_by_drawing;

    // False when it was there already.
    bool upload(const std::string& group);
    // Dropped pages are kept as spares until the game says that no more are wanted. A group uploaded again takes its
    // own back as they are, and another page takes over a spare of its size, so that loading a level rarely
    // creates a texture, and the old level's pages and the new one's do not add up.
    void drop_pages();
    void drop_group(const std::string& group);
    void free_spare_pages();
    const TexturePtr& page(const Sprite& sprite, const Picture& picture);

    void draw_picture(const Sprite& sprite, const Picture& picture, const Transform& place, Color color, double alpha);
    // `source` runs from 0 to 1 across the texture. An opaque part of the texture has no clear pixel.
    enum class Part { may_be_clear, opaque };
    void draw_quad(const TexturePtr& texture, const Rect& source, const Rect& box, const Transform& place, Pixel color,
                   Part part = Part::may_be_clear);
    // A convex shape in one colour, its edge feathered by a pixel.
    void draw_polygon(std::span<const Point> outline, Pixel color);
    void clear(Pixel color);
    // Goes through at once: a surface outlives the frame.
    void copy(const TexturePtr& from, const TexturePtr& to);

    // As sharp as the picture, up to a pixel for each GUI unit: effects gain nothing from more.
    // Cleared, unless it is to be wholly drawn over before anything reads it.
    Surface create_surface(double width, double height, bool cleared = true);
    void push_target(const Surface& surface, const Rect& view);
    void pop_target();
    Surface screen;  // its size, in GUI units, is the one that pauses and effects read; no texture

    // From the coordinates in use to the target's pixels.
    Transform to_pixels() const;
    Renderer& renderer() { return renderer_; }
    bool makes_pixels() const { return renderer_.makes_pixels(); }
    const Shader& shader(std::string_view name);
    const TexturePtr& white() const { return white_; }

    DrawState pen;  // its target and texture are filled in for each batch
    std::optional<Color> silhouette;
    Fonts fonts;

private:
    struct Target {
        TexturePtr texture;
        Transform to_unit;  // from the coordinates in use to 0..1
    };
    struct Batch {
        enum class Work { draw, clear, copy };
        Work work;
        DrawState state;
        Pixel color;
        std::size_t first_vertex;
        bool whole = false;  // it makes all of its target anew, whatever lay there

        bool operator==(const Batch&) const = default;
    };
    // The work that last finished the picture, and the versions of all that it read and wrote once it was done.
    using Versions = std::vector<std::pair<const Texture*, std::uint64_t>>;
    // The version noted for that texture, if any.
    static std::optional<std::uint64_t> version_in(const Versions& versions, const Texture& texture);
    struct Finished {
        std::vector<Batch> batches;
        std::vector<Vertex> vertices;
        Versions versions;
        bool repeatable = false;  // done again, it would leave what it left
    };
    // What the first batches of the frames make while they stay the same from frame to frame, such as the back of a
    // screen where only a few things move over it, as a picture of its own. A part drawn again starts from a copy of
    // it, and draws only the work that follows them.
    // The first work of a frame: so many whole batches, and the first vertices of the next.
    struct Lead {
        std::size_t batches = 0;
        std::size_t vertices = 0;

        bool operator==(const Lead&) const = default;
    };
    struct Back {
        TexturePtr texture;
        Lead lead;
        std::vector<Batch> batches;  // the whole ones, and the next with the vertices that it holds
        std::vector<Vertex> vertices;
        Versions versions;  // of all that they read
    };
    struct Record {
        std::vector<Batch> batches;
        std::vector<Vertex> vertices;

        void add(const Batch& batch, std::span<const Vertex> its_vertices);
        bool left_out = false;  // something drawn was left out of it

        void clear() { batches.clear(), vertices.clear(), left_out = false; }
    };
    enum class Pass { room, gui };

    TexturePtr load_page(const std::string& group, std::size_t page_number);
    // Since the room began, nothing but its background colour has gone into the frame's picture.
    bool picture_holds_background_alone() const;
    bool over_background_alone(const Rect& source, const Rect& covered, const Texture& texture) const;
    void continue_batch(const TexturePtr& texture);
    std::span<const Vertex> vertices_of(std::size_t batch) const;
    static std::span<const Vertex> vertices_of(const std::vector<Batch>& batches, const std::vector<Vertex>& vertices,
                                               std::size_t batch);
    // Where this frame's work would leave other pixels than the last finished frame left: a few parts that take them
    // all in, and the pieces that changed within them. None when the picture must be drawn whole.
    struct Changed {
        std::vector<Rect> parts, pieces;
    };
    std::optional<Changed> changed_parts() const;
    void redraw_within(const Changed& changed);
    // The first work of this frame that is that of the list, triangle for triangle, over the same pixels of what it
    // reads.
    Lead same_lead(const std::vector<Batch>& batches, const std::vector<Vertex>& vertices,
                   const Versions& versions) const;
    // The first work of this frame that the back holds: none when it holds other work.
    Lead lead_in_back() const;
    // Draws the back anew when the frames have shared other first work than it holds, twice in a row.
    void keep_back();
    // Sends what waits to the renderer, and forgets it.
    void flush();
    void send_batches();
    void forget_batches();
    bool finishes_as_before() const;
    void note_finished(Finished& finished) const;
    void keep_room(std::size_t batch);
    void drop_needless_batches();
    void replay_room();
    void let_go_of(const std::string& group, std::vector<TexturePtr>& textures);
    bool take_back(const std::string& group);
    // Frees spares until the page would not add to what they held.
    void make_room_for(const Page& page);
    double surface_sharpness() const;

    Renderer& renderer_;
    const Files& files_;
    const SpriteCatalog& sprites_;
    ByName<std::vector<TexturePtr>> pages_;
    struct Spare {
        std::string group;  // whose page it still holds
        std::size_t page;
        TexturePtr texture;
    };
    std::vector<Spare> spare_pages_;
    ByName<Shader> shaders_;
    TexturePtr white_;
    TexturePtr picture_;
    // The room of the last frame, as its batches went to the picture; and a copy of it at the surfaces' sharpness.
    Pass pass_ = Pass::gui;
    Record recording_;
    Record room_;
    TexturePtr room_copy_;
    bool room_copy_current_ = false;
    std::size_t gui_first_batch_ = 0;  // while the GUI's batches wait
    bool gui_flushed_ = false;
    Finished finished_;
    Back back_;
    Lead shared_lead_;  // the first work that the last two frames shared
    // Pictures with no clear pixel, found as their pages are read.
    std::unordered_set<const Picture*> opaque_pictures_;
    std::vector<Target> targets_;
    std::vector<Batch> batches_;
    std::vector<Vertex> vertices_;
    int draws_sent_ = 0;
    Redrawn redrawn_;
};

Pixel premultiplied(Color color, double alpha);

}  // namespace vm
