#pragma once

#include <vector>

#include "bake/workshop.h"
#include "platform/formats/sprite.h"

namespace vm::bake {

// Sprites whose pictures are not packed yet: each picture's `page` is its index in `images`.
struct LooseSprites {
    std::vector<Sprite> sprites;
    std::vector<Image> images;  // trimmed, with premultiplied alpha
    std::vector<fs::path> sources;
};

// Fatal on a broken SVG or rig, naming the file.
LooseSprites bake_sprites(const std::vector<fs::path>& files, const fs::path& cache);

// Where a sprite's clips lie, if it is a rig.
fs::path clips_file_of(const fs::path& svg);

// Lets `change` alter every picture of the sprite.
void change_pictures(Sprite& sprite, const std::function<void(Picture&)>& change);

}  // namespace vm::bake
