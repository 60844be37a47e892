/*
 * Reads every listed art group at construction, filing sprites under their own names and pages
 * under the group's, so that later lookups read no file.
 */
#include "platform/graphics/sprite_catalog.h"

#include "platform/fatal.h"

namespace vm {

SpriteCatalog::SpriteCatalog(const Files& files) {
    const std::string names = files.require("art/groups.txt", data_bytes::list);
    for (std::size_t start = 0, end = 0; (end = names.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string name = names.substr(start, end - start);
        SpriteGroup group =
            read_sprite_group(files.require(fmt::format("art/{}.sprites", name), data_bytes::sprites), name);
        pages_[name] = std::move(group.pages);
        for (const Sprite& sprite : group.sprites) {
            // One table serves all groups, so a name must be unique across them, not just within
            // its group.
            if (!sprites_.emplace(sprite.name, sprite).second) fatal("Two sprites are called {}.", sprite.name);
        }
    }
}

const Sprite* SpriteCatalog::find(std::string_view name) const {
    const auto found = sprites_.find(name);
    // Points into the catalog's own table, so it must not outlive the catalog.
    return found == sprites_.end() ? nullptr : &found->second;
}

}  // namespace vm
