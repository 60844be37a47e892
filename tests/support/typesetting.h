#pragma once

// What a reader of each language expects of the game's wrapped text, told apart from how the game does it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/draw.h"

namespace vm {

// The line of the wrapped text that ends in a one-letter preposition or conjunction, which Polish, Russian and
// Ukrainian typesetting keep with the word after them; nothing when there is none. `language` is the settings' id.
std::optional<std::string> line_left_ending_in_a_lone_letter(std::string_view text, const TextStyle& style,
                                                             int language);

}  // namespace vm
