/*
 * Registers a game's kinds by name, leaving the parent as a name, so a kind can be added before
 * its parent.
 */
#include "platform/world/content.h"

#include "platform/fatal.h"

namespace vm {

KindInfo& Content::add_kind(std::string_view name, std::string_view parent, std::string_view sprite) {
    const auto [entry, is_new] = kinds.try_emplace(std::string(name));
    if (!is_new) fatal("Two kinds are called \"{}\".", name);
    entry->second.name = name;
    entry->second.parent_name = parent;
    entry->second.sprite = sprite;
    // The reference stays good as more kinds are added, since an unordered_map never moves its
    // elements.
    return entry->second;
}

}  // namespace vm
