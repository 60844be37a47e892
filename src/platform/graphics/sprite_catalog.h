#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/sprite.h"
#include "platform/machine/files.h"
#include "platform/names.h"

namespace vm {

// Every baked sprite's size, mask and rig. The pixels stay on the disk until a texture group is uploaded.
class SpriteCatalog {
public:
    // Fatal when the art is missing or damaged.
    explicit SpriteCatalog(const Files& files);

    // Null when there is none.
    const Sprite* find(std::string_view name) const;
    const ByName<Sprite>& all() const { return sprites_; }
    const std::vector<Page>& pages(const std::string& group) const { return pages_.at(group); }

private:
    ByName<Sprite> sprites_;
    ByName<std::vector<Page>> pages_;
};

}  // namespace vm
