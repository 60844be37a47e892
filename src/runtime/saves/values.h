#pragma once

// Whether a save holds what its keys may hold, as the defaults give each key's range (defaults.h). A whole file with a
// value that the game cannot use (a slot that is not there, a room or a chapter that the game does not have, an item id
// off the item list, a text where a number belongs) is as damaged as a file that was cut: it is set aside like one
// (map_file.h).

#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace vm {

// What is wrong with a map read from `path`, which names the settings, a slot's global file or a level file; none
// when the game can use all of it. A map of any other file is not looked into.
std::optional<std::string> unusable_value(std::string_view path, const ValueMap& map);

}  // namespace vm
