/*
 * Stores sprite groups as a checksum followed by CBOR, reads them back, and tests points against
 * masks. Reading verifies the checksum before it decodes, rebuilds each rig from its parts and
 * clip text, and then adds the sprites that the rig's clips stand for.
 */
#include "platform/formats/sprite.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "platform/fatal.h"

namespace vm {

using nlohmann::json;

// The member names are the keys in the file, and reading throws when one is missing, so renaming a
// member changes the format.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Point, x, y)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Rect, left, top, right, bottom)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Mask, box, rows)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Picture, page, source, bounds, pieces)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Page, width, height, bands)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Attachment, name, picture)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RigPart, name, parent, pivot, alpha, attachments)

namespace {

constexpr std::size_t checksum_length = 8;

// Padded with zeros, so that it is always `checksum_length` characters long.
std::string checksum(std::string_view bytes) {
    return fmt::format("{:08x}", crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace

// The right and bottom edges are outside, unlike in Rect::contains(). An odd number of edges at or
// before the point means that it is within a run: with {2, 5, 8, 10}, offset 3 has passed one and
// is inside, while 5 has passed two and is outside.
bool Mask::contains(Point p) const {
    if (p.x < box.left || p.x >= box.right || p.y < box.top || p.y >= box.bottom) return false;
    if (solid()) return true;
    const auto& edges = rows[std::min(static_cast<std::size_t>(p.y - box.top), rows.size() - 1)];
    return (std::ranges::upper_bound(edges, static_cast<int>(p.x - box.left)) - edges.begin()) % 2 == 1;
}

std::vector<Sprite> with_clip_sprites(const Sprite& sprite) {
    std::vector<Sprite> sprites{sprite};
    for (int clip = 0; sprite.rig && clip < std::ssize(sprite.rig->clips); ++clip) {
        const std::string& name = sprite.rig->clips[clip].name;
        // Tested first, so that a clip with the sprite's own name sets where it starts and adds no
        // second sprite of that name.
        if (name == sprite.name) {
            sprites.front().clip = clip;
        } else if (name.starts_with("spr_")) {
            sprites.push_back(sprite);
            sprites.back().name = name;
            sprites.back().clip = clip;
        }
    }
    return sprites;
}

// Leaves out `clip` and `group`, which reading works out again. Reading also adds the clip
// sprites, so a group that already holds them would come back with duplicates.
std::string write_sprite_group(const SpriteGroup& group) {
    json sprites = json::array();
    for (const Sprite& sprite : group.sprites) {
        json entry{{"name", sprite.name}, {"canvas", sprite.canvas}, {"mask", sprite.mask}, {"frames", sprite.frames}};
        if (sprite.rig) entry["rig"] = {{"parts", sprite.rig->parts}, {"clips", sprite.rig->clips_source}};
        sprites.push_back(std::move(entry));
    }
    std::string bytes;
    json::to_cbor(json{{"pages", group.pages}, {"sprites", sprites}}, bytes);
    return checksum(bytes) + bytes;
}

SpriteGroup read_sprite_group(std::string_view bytes, std::string_view group_name) {
    // The length is tested first because substr() throws when it starts past the end.
    if (bytes.size() < checksum_length || !bytes.starts_with(checksum(bytes.substr(checksum_length)))) {
        fatal("The data file art/{}.sprites is damaged.", group_name);
    }
    const json file = json::from_cbor(bytes.substr(checksum_length));
    SpriteGroup group{.pages = file["pages"], .sprites = {}};
    for (const json& entry : file["sprites"]) {
        Sprite sprite{.name = entry["name"],
                      .group = std::string(group_name),
                      .canvas = entry["canvas"],
                      .mask = entry["mask"],
                      .frames = entry["frames"],
                      .rig = nullptr};
        if (entry.contains("rig")) {
            sprite.rig = std::make_shared<Rig>(entry["rig"]["parts"], entry["rig"]["clips"], sprite.name);
        }
        for (Sprite& each : with_clip_sprites(sprite)) group.sprites.push_back(std::move(each));
    }
    return group;
}

}  // namespace vm
