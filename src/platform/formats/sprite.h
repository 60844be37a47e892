#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/rig.h"
#include "platform/geometry.h"

namespace vm {

// The shape that takes presses and overlaps, relative to the sprite's origin.
struct Mask {
    Rect box;
    // For each pixel row of the box, where its runs begin and end, from the box's left. None: the whole box is solid.
    std::vector<std::vector<int>> rows;

    bool empty() const { return box.empty(); }
    bool solid() const { return rows.empty(); }
    bool contains(Point p) const;
};

// A strip of pictures, or a clip of a rig.
struct Sprite {
    std::string name;
    std::string group;
    Rect canvas;  // relative to the origin
    Mask mask;
    std::vector<Picture> frames;     // a strip's
    std::shared_ptr<const Rig> rig;  // or the rig,
    int clip = 0;                    // and the clip that it starts with

    double width() const { return canvas.width(); }
    double height() const { return canvas.height(); }
    int frame_count() const { return rig ? rig->clips[clip].frames : static_cast<int>(frames.size()); }
};

// A texture page is stored as bands, a PNG each, which can be decoded side by side and in little memory.
struct Page {
    static constexpr int band_height = 128;

    int width = 0;
    int height = 0;
    std::vector<std::string> bands;  // their files, from the top down
};

// The sprites of one texture group, and its pages.
struct SpriteGroup {
    std::vector<Page> pages;
    std::vector<Sprite> sprites;
};

// The sprite itself, and one more for each of its rig's clips whose name begins with "spr_".
std::vector<Sprite> with_clip_sprites(const Sprite& sprite);

std::string write_sprite_group(const SpriteGroup& group);
// Gives the clip sprites too. Fatal when the bytes are damaged.
SpriteGroup read_sprite_group(std::string_view bytes, std::string_view group_name);

}  // namespace vm
